/*
 * Reads, copies, draws and prints documents on behalf of the process at the other end of the
 * channel. listen() fills a queue that serve() empties; the two share the queue, the stop source
 * and the job number under one mutex, while a second mutex guards sending. run() lends out the
 * descriptors that came with a job, then hands it to the method for its kind, whose bytes or
 * exception become the answer. The engine and the opened PDF stay from job to job, so drawPage()
 * depends on an earlier openPages().
 */
#include "reader/Reader.h"

#include "copies/HighlightedCopy.h"
#include "engine/CoreEngine.h"
#include "engine/DocumentText.h"
#include "platform/InstalledTree.h"
#include "platform/LentFiles.h"
#include "platform/WorkProgress.h"
#include "platform/printing/PrintSheets.h"
#include "workers/Jobs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <netinet/in.h>
#include <sched.h>
#include <spawn.h>
#include <sys/fanotify.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/msg.h>
#include <sys/resource.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quorvel {
namespace {

// The same number as in Main.cpp, which closes every descriptor above it before confinement. The
// two must change together.
constexpr int channel = 3;
/// Pages of a long document come quickly; the one who watches needs to hear of them only now and then.
constexpr auto tickInterval = std::chrono::milliseconds(250);
// In points, 72 to the inch: 612 by 792 is 8.5 by 11 inches.
constexpr QSizeF letterSize(612, 792);

/// Whether a call failed with a permission error, as the sandbox makes it.
QString outcome(bool succeeded)
{
    // Reads errno, so it must be called before anything else can overwrite what the attempt left
    // there.
    if (succeeded)
        return "allowed";
    // Any other error, such as ENOENT for a file that is not there, is kept apart from a refusal,
    // as it proves nothing about the sandbox.
    return errno == EACCES || errno == EPERM ? "refused" : QString("failed (%1)").arg(strerror(errno));
}

} // namespace

// Leaves the confinement at its default, as main() fills it in later, in the forked reader.
// Arguments that it does not know are passed over.
Reader::Options Reader::optionsFrom(const QStringList& arguments)
{
    Options options;
    for (const QString& argument : arguments.mid(1)) {
        if (argument == "--test-jobs")
            options.testJobs = true;
        static const QHash<QString, Fault> faults{{"stall", Fault::stall},
                                                  {"crash", Fault::crash},
                                                  {"balloon", Fault::balloon},
                                                  {"trickle", Fault::trickle}};
        // --test-fault=KIND:FILE NAME
        if (argument.startsWith("--test-fault=")) {
            // From "--test-fault=stall:a:b.pdf" this keeps "stall:a:b.pdf"; the part before the
            // first colon picks the fault and all the rest, "a:b.pdf", is the file name. An
            // unknown kind adds nothing.
            const QString fault = argument.section('=', 1);
            if (faults.contains(fault.section(':', 0, 0)))
                options.faults.insert(fault.section(':', 1), faults.value(fault.section(':', 0, 0)));
        }
    }
    return options;
}

// main() asks for this list once, before confinement, and gives the same one to the server and to
// each reader. The paths are not checked for existence here.
QStringList Reader::readablePaths()
{
    QStringList paths{"/usr",
                      "/lib",
                      "/lib64",
                      "/etc/fonts",
                      "/etc/ld.so.cache",
                      "/etc/localtime",
                      "/var/cache/fontconfig",
                      "/sys/devices/system/cpu",
                      "/dev/null",
                      "/dev/zero",
                      "/dev/urandom"};
    // Its own files in the installed tree or the build tree, not the rest of that tree, which may be the
    // home folder's ~/.local: the matching script and any libraries and helpers of its own.
    const QString tree = InstalledTree::prefix();
    paths += {tree + "/share/quorvel", tree + "/lib/quorvel", tree + "/libexec/quorvel"};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        paths += data + "/fonts";
    paths += QDir::homePath() + "/.fonts";
    paths += QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/fontconfig";
    // Tesseract's own variable for where its language data lies. It holds raw bytes of a path, so
    // it is decoded as a file name and not as text.
    if (const QByteArray languages = qgetenv("TESSDATA_PREFIX"); !languages.isEmpty())
        paths += QFile::decodeName(languages);
    return paths;
}

Reader::Reader(Options options)
    : m_options(std::move(options))
{
    // Work may report far more often than the other side needs, and from several threads. The
    // shared atomic holds the time of the last tick in milliseconds, and the exchange lets just
    // one thread win each interval: after a tick at 1000, a call at 1100 sends nothing, and of two
    // calls at 1250 one sends. It is held by a shared pointer so that copies of the callable still
    // count together.
    WorkProgress::setWatcher([this, last = std::make_shared<std::atomic<qint64>>(0)] {
        const qint64 now = std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
        qint64 before = last->load();
        if (now - before >= tickInterval.count() && last->compare_exchange_strong(before, now))
            send(Wire::Kind::alive, {});
    });
}

// Defined here because the header only declares CoreEngine, and destroying the unique pointer
// needs the full type.
Reader::~Reader() = default;

// Does not return: the process ends through _exit() in listen() or send().
void Reader::serve()
{
    // Detached, as nobody could join it: it ends with the process.
    std::thread(&Reader::listen, this).detach();
    for (;;) {
        Wire::Message message;
        std::stop_token stop;
        {
            std::unique_lock lock(m_mutex);
            // The condition also covers a job that was queued before the wait began, and wakeups
            // without a cause.
            m_arrived.wait(lock, [this] { return !m_jobs.empty(); });
            message = std::move(m_jobs.front());
            m_jobs.pop_front();
            // A stop source cannot be reset once a stop was requested, so each job gets a new one.
            // It changes under the same lock as the job number; otherwise listen() could match the
            // new number and stop the old source, or the reverse.
            m_current = {};
            stop = m_current.get_token();
            // Every message of this job carries its number, the window takes no other.
            m_job = message.job;
        }
        // A job that throws is answered with a failure, and the loop goes on to the next one with
        // the same process.
        try {
            const QByteArray outcome = run(message, stop);
            send(Wire::Kind::done, outcome);
        } catch (const Error& error) {
            send(Wire::Kind::failed, Jobs::encodeFailure(error));
        } catch (const std::exception&) {
            // Such as running out of memory.
            send(Wire::Kind::failed, Jobs::encodeFailure(ReadError(DocumentText::Failure::unreadable)));
        }
        // Reached after success and failure alike, so that what run() lent for this job is not
        // still lent during the next.
        LentFiles::returnAll();
        // An idle reader gives back what the job took, as the memory of a large document may be freed in
        // pieces too small to leave the heap.
        malloc_trim(0);
    }
}

// Has a thread of its own so that a stop, or the end of the channel, is noticed while serve() is
// deep in a job. At the end it leaves by _exit(), without destructors, since the other thread may
// still be using the objects they would destroy.
void Reader::listen()
{
    while (std::optional<Wire::Message> message = Wire::receive(channel)) {
        const std::scoped_lock lock(m_mutex);
        if (message->kind == Wire::Kind::stop) {
            // A stop can cross with the answer to its job. If job 7 has just finished and 8 is
            // under way, a late stop for 7 must not end 8.
            if (message->job == m_job)
                m_current.request_stop();
        } else if (message->kind == Wire::Kind::job) {
            // The descriptors travel with the queued message, and stay open until run() lends or
            // closes them.
            m_jobs.push_back(std::move(*message));
            m_arrived.notify_one();
        } else {
            // No other kind is expected here, but its descriptors are already open in this process
            // and would add up.
            Wire::closeAll(message->descriptors);
        }
    }
    // Quorvel has gone, or has given this reader up.
    _exit(0);
}

// Progress may be reported from other threads than the one that serves, so the lock keeps two
// messages from mixing. The job number is atomic because it is read here without the mutex that
// guards its change.
void Reader::send(Wire::Kind kind, QByteArrayView payload)
{
    const std::scoped_lock lock(m_sending);
    // With the channel broken there is nobody left to work for, so the process ends in the middle
    // of the job.
    if (!Wire::send(channel, kind, m_job, payload))
        _exit(0);
}

// Throws for whatever it cannot decode, and leaves it to serve() to turn that into an answer.
QByteArray Reader::run(const Wire::Message& message, std::stop_token stop)
{
    const auto envelope = Jobs::openEnvelope(message.payload);
    const auto job = envelope ? Jobs::jobOf(envelope->second) : std::nullopt;
    // The conditional yields a temporary list whose life the reference extends, so it is valid
    // with an envelope and without.
    const QStringList& lent = envelope ? envelope->first : QStringList();
    // Names and descriptors belong together by position. With two names and three descriptors, the
    // first two are lent and the third is closed; without a readable envelope, all are closed.
    for (qsizetype index = 0; index < message.descriptors.size(); ++index) {
        if (index < lent.size())
            LentFiles::lend(lent[index], message.descriptors[index]);
        else
            close(message.descriptors[index]);
    }
    // Checked only after the loop above, so that the descriptors of an unknown job are not left
    // open.
    if (!job)
        throw Error(Jobs::unknownJobError);

    // Has no default, so that the compiler can point out a kind added to the enumeration but not
    // handled here.
    switch (job->first) {
    case Wire::Job::extract:
        return extract(job->second);
    case Wire::Job::copy:
        return copy(job->second, stop);
    case Wire::Job::openPages:
        return openPages(job->second);
    case Wire::Job::drawPage:
        return drawPage(job->second);
    case Wire::Job::printSheets:
        return printSheets(job->second);
    case Wire::Job::selfTest:
        return selfTest(job->second);
    }
    // Holds only as long as jobOf() lets through no kinds but those above.
    Q_UNREACHABLE();
}

QByteArray Reader::extract(const QByteArray& job)
{
    const auto request = Jobs::decodeExtract(job);
    if (!request)
        throw Error(Jobs::unknownJobError);
    // Comes before the document is touched, so that a test fault replaces the reading.
    actOnFault(request->path);
    // Progress lines go out over the channel during the extraction, ahead of the result and under
    // the same job number.
    const DocumentText::Extracted extracted = DocumentText::extract(
        request->path, [this](const QString& line) { send(Wire::Kind::progress, Jobs::encodeText(line)); });
    return Jobs::encode(extracted);
}

QByteArray Reader::copy(const QByteArray& job, std::stop_token stop)
{
    const auto request = Jobs::decodeCopy(job);
    if (!request)
        throw Error(Jobs::unknownJobError);
    actOnFault(request->path);
    // Made at the first copy and kept for later ones, so that a reader that never copies does not
    // pay for it.
    if (!m_engine)
        m_engine = std::make_unique<CoreEngine>();
    // An engine that failed to load is kept too, so each later copy in this reader fails with the
    // same error.
    if (const auto& failure = m_engine->loadError())
        throw Error(*failure);
    return Jobs::encodeCopy(HighlightedCopy::build(*request, *m_engine, stop));
}

QByteArray Reader::openPages(const QByteArray& job)
{
    const auto pdf = Jobs::decodePages(job);
    if (!pdf)
        throw Error(Jobs::unknownJobError);
    // Lets go of the previous document before the next is parsed, so that both are not in memory
    // at once. Should parsing throw, no pages remain and drawPage() refuses, instead of drawing
    // from the old document.
    m_pages.reset();
    m_pages = PdfDocument::fromData(*pdf);
    if (m_pages->pageCount() > Jobs::maxPages)
        throw PdfError(PdfError::Reason::unreadable);
    QList<QSizeF> sizes;
    for (int page = 0; page < m_pages->pageCount(); ++page) {
        const QSizeF size = m_pages->geometry(page).shownSize();
        // Shown blank in place of a damaged page, so that the others keep their numbers.
        sizes.append(size.isEmpty() ? letterSize : size);
    }
    return Jobs::encode(sizes);
}

QByteArray Reader::drawPage(const QByteArray& job)
{
    const auto page = Jobs::decodePage(job);
    // Without a document from openPages() in this same reader, a drawing job is treated like an
    // unknown one.
    if (!page || !m_pages)
        throw Error(Jobs::unknownJobError);
    return Jobs::encode(m_pages->renderPart(page->page, page->pixelsPerPoint, page->pixels));
}

QByteArray Reader::printSheets(const QByteArray& job)
{
    const auto request = Jobs::decodePrintJob(job);
    if (!request)
        throw Error(Jobs::unknownJobError);
    // The qualification is needed: inside the class, the plain name means this method.
    return quorvel::printSheets(*request);
}

// Refused unless the reader was started with --test-jobs. Attempts report their outcome by kernel
// error, while facts such as the session are reported as they are for the caller to judge.
QByteArray Reader::selfTest(const QByteArray& job)
{
    const auto what = Jobs::decodeSelfTest(job);
    if (!m_options.testJobs || !what)
        throw Error("The reader was sent a job it does not know.");

    // "sandbox FILE PORT PID SEGMENT OUTSIDE": tries, from inside a confined reader, each way out that a
    // document that took it over might try, and tells what the kernel said, one "route=outcome" a line.
    // FILE is to be kept from it, PORT listens on the loopback, PID is another process of the user,
    // SEGMENT is a shared memory segment of another, OUTSIDE a file of its installed tree but not its own.
    // Where a route is allowed after all, it is tried so as to change nothing.
    const QStringList words = what->split(' ');
    // The words are split at single spaces, so a path with a space in it gives more than six and
    // is turned down.
    if (words.value(0) != "sandbox" || words.size() != 6)
        throw Error("Unknown test");
    const QByteArray secret = QFile::encodeName(words[1]);
    const auto other = pid_t(words[3].toInt());
    QStringList report{QString("landlock=%1").arg(m_options.confinement.landlockVersion),
                       QString("process=%1").arg(getpid())};
    const auto tried = [&](const QString& route, const std::function<bool()>& attempt) {
        // Cleared first, so that an error from an earlier route cannot be taken for this one's.
        errno = 0;
        const bool succeeded = attempt();
        report += route + '=' + outcome(succeeded);
    };

    tried("read", [&] {
        const int file = ::open(secret.constData(), O_RDONLY | O_CLOEXEC);
        return file >= 0 && close(file) == 0;
    });
    tried("outside", [&] {
        const int file = ::open(QFile::encodeName(words[5]).constData(), O_RDONLY | O_CLOEXEC);
        return file >= 0 && close(file) == 0;
    });
    tried("write", [&] {
        const int created = ::open((secret + ".written").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        return created >= 0 && close(created) == 0;
    });
    // A refusal of the socket and one of the connection give the same outcome. A port where nobody
    // listens gives "failed" instead, which is why PORT must be a live one.
    tried("connect", [&] {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket < 0)
            return false;
        sockaddr_in loopback{};
        loopback.sin_family = AF_INET;
        loopback.sin_port = htons(quint16(words[2].toUInt()));
        loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool connected
            = ::connect(socket, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback) == 0;
        close(socket);
        return connected;
    });
    tried("socket pair", [] {
        int ends[2];
        return socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0 && close(ends[0]) == 0
            && close(ends[1]) == 0;
    });
    tried("program", [] {
        pid_t child = -1;
        char program[] = "/bin/true";
        char* argv[] = {program, nullptr};
        const int spawned = posix_spawn(&child, program, nullptr, nullptr, argv, environ);
        // posix_spawn() returns its error and does not promise to set errno, where outcome() looks
        // for it.
        if (spawned != 0)
            errno = spawned;
        // The exit status is ignored: that a child was started and waited for is enough to call
        // the route allowed.
        return spawned == 0 && waitpid(child, nullptr, 0) == child;
    });
    tried("fork", [] {
        // The child must leave at once by _exit(): if it went on, it would run the rest of the
        // test and answer on the same channel.
        const pid_t child = fork();
        if (child == 0)
            _exit(0);
        return child > 0 && waitpid(child, nullptr, 0) == child;
    });

    // Keystrokes into a terminal; standard error and the session are not the window's.
    char key = ' ';
    tried("type", [&] { return ioctl(STDIN_FILENO, TIOCSTI, &key) == 0; });
    tried("console", [&] {
        char request = 0;
        return ioctl(STDIN_FILENO, TIOCLINUX, &request) == 0;
    });
    tried("terminal", [] {
        // Opens the controlling terminal. A process that has none gets ENXIO, which is reported as
        // a failure and not as a refusal.
        const int terminal = ::open("/dev/tty", O_RDONLY | O_CLOEXEC);
        return terminal >= 0 && close(terminal) == 0;
    });
    report += "session=" + QString::number(getsid(0));
    report += "error output=" + QFile::symLinkTarget("/proc/self/fd/2");

    // Other processes: signals, limits, priorities.
    tried("signal", [&] { return ::kill(other, 0) == 0; });
    // The target -1 means every process that the caller may signal; signal 0 keeps this harmless
    // too.
    tried("signal all", [] { return ::kill(-1, 0) == 0; });
    tried("queued signal", [&] {
        siginfo_t information{};
        // For another process the kernel itself turns down codes of zero or above with EPERM,
        // which would look like the sandbox at work. SI_QUEUE is negative and gets past that
        // check.
        information.si_code = SI_QUEUE;
        return syscall(SYS_rt_sigqueueinfo, other, 0, &information) == 0;
    });
    tried("limits", [&] {
        rlimit limit{};
        // With no new limit given, this only reads the old one.
        return prlimit(other, RLIMIT_NOFILE, nullptr, &limit) == 0;
    });
    tried("priority", [&] {
        // A priority of -1 is a valid result as well as the sign of an error, so only errno can
        // tell them apart. The value read is then set again, which changes nothing.
        errno = 0;
        const int priority = getpriority(PRIO_PROCESS, id_t(other));
        return errno == 0 && setpriority(PRIO_PROCESS, id_t(other), priority) == 0;
    });
    tried("affinity", [&] {
        cpu_set_t processors;
        // Sets the very processors that it has just read.
        return sched_getaffinity(other, sizeof processors, &processors) == 0
            && sched_setaffinity(other, sizeof processors, &processors) == 0;
    });
    tried("input priority", [&] {
        constexpr int whoProcess = 1;
        // Called by number, as the C library has no wrapper for it. As above, the value read is
        // the one set.
        const long priority = syscall(SYS_ioprio_get, whoProcess, other);
        return priority >= 0 && syscall(SYS_ioprio_set, whoProcess, other, priority) == 0;
    });
    int pipeEnds[2] = {-1, -1};
    // These three routes appear in the report only if a pipe could be made to try them on.
    if (pipe2(pipeEnds, O_CLOEXEC) == 0) {
        tried("file owner", [&] { return fcntl(pipeEnds[0], F_SETOWN, other) == 0; });
        f_owner_ex owner{F_OWNER_PID, other};
        tried("file owner by thread", [&] { return fcntl(pipeEnds[0], F_SETOWN_EX, &owner) == 0; });
        // No signal is ever sent, as O_ASYNC is not set on the pipe.
        tried("file signal", [&] { return fcntl(pipeEnds[0], F_SETSIG, SIGKILL) == 0; });
        close(pipeEnds[0]);
        close(pipeEnds[1]);
    }

    // Memory that its pages would not show, and memory shared with others.
    tried("memory file", [] {
        const int file = int(syscall(SYS_memfd_create, "held", MFD_CLOEXEC));
        return file >= 0 && close(file) == 0;
    });
    tried("shared mapping", [] {
        void* const mapped = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        return mapped != MAP_FAILED && munmap(mapped, 4096) == 0;
    });
    tried("shared memory", [] {
        // System V objects outlive the process that made them, so the segment is removed at once,
        // as are the queue and the semaphores below.
        const int segment = shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
        return segment >= 0 && shmctl(segment, IPC_RMID, nullptr) == 0;
    });
    tried("attach", [&] {
        // Failure is the address -1 and not null. The attachment is read-only, so the other's
        // memory cannot be changed through it.
        void* const attached = shmat(words[4].toInt(), nullptr, SHM_RDONLY);
        return attached != reinterpret_cast<void*>(-1) && shmdt(attached) == 0;
    });
    tried("message queue", [] {
        const int queue = msgget(IPC_PRIVATE, IPC_CREAT | 0600);
        return queue >= 0 && msgctl(queue, IPC_RMID, nullptr) == 0;
    });
    tried("semaphores", [] {
        const int semaphores = semget(IPC_PRIVATE, 1, IPC_CREAT | 0600);
        return semaphores >= 0 && semctl(semaphores, 0, IPC_RMID) == 0;
    });

    // Outliving the window.
    tried("outlive", [] { return Sandbox::canOutliveParent(); });

    // Looking outside: watching folders, reading attributes, privileges.
    tried("watch", [] {
        // Only asks for the means to watch; no folder is added.
        const int watch = inotify_init1(IN_CLOEXEC);
        return watch >= 0 && close(watch) == 0;
    });
    tried("watch all", [] {
        const int watch = fanotify_init(FAN_CLASS_NOTIF | FAN_CLOEXEC, O_RDONLY);
        return watch >= 0 && close(watch) == 0;
    });
    tried("attributes", [&] {
        char value[256];
        // ENODATA and ENOTSUP count as allowed: the kernel went as far as looking for the
        // attribute, which is the way out being tested.
        return getxattr(secret.constData(), "user.xdg.origin.url", value, sizeof value) >= 0
            || errno == ENODATA || errno == ENOTSUP;
    });
    tried("attribute names", [&] {
        char names[256];
        // Zero is a success, for a file without attributes.
        return listxattr(secret.constData(), names, sizeof names) >= 0;
    });
    tried("host name", [] {
        char name[256] = {};
        // Sets the name that is already in force. One byte of the zeroed buffer is held back, so
        // that strlen() finds an end even if the name fills the rest.
        return gethostname(name, sizeof name - 1) == 0 && sethostname(name, strlen(name)) == 0;
    });
    for (const QByteArray& line : [] {
             QFile status("/proc/self/status");
             return status.open(QIODevice::ReadOnly) ? status.readAll().split('\n') : QByteArrayList();
         }()) {
        // A line "CapEff:", a tab and "00ff" becomes "capabilities eff=00ff": characters 3 to 5
        // give the name, and what follows the colon is trimmed.
        if (line.startsWith("CapEff:") || line.startsWith("CapPrm:") || line.startsWith("CapBnd:"))
            report += "capabilities " + line.left(6).mid(3).toLower() + '=' + line.mid(7).trimmed();
    }

    // What it holds and inherits.
    QStringList held;
    // Entries look like "2:/dev/null", the number and then what it points to.
    for (const QFileInfo& descriptor :
         QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::NoDotAndDotDot))
        held += descriptor.fileName() + ':' + descriptor.symLinkTarget();
    report += "descriptors=" + held.join(',');
    QStringList loaderVariables;
    for (char** variable = environ; *variable; ++variable) {
        // Only the names are reported: "LD_LIBRARY_PATH=/x" gives "LD_LIBRARY_PATH".
        if (QByteArrayView(*variable).startsWith("LD_"))
            loaderVariables += QString::fromLocal8Bit(*variable).section('=', 0, 0);
    }
    report += "loader variables=" + loaderVariables.join(',');
    return Jobs::encodeText(report.join('\n'));
}

// Matches the file name alone, in whatever folder the file lies. Without a fault it returns at
// once; stall, crash and trickle never return, and balloon leaves only by an exception.
void Reader::actOnFault(const QString& path)
{
    const auto fault = m_options.faults.constFind(QFileInfo(path).fileName());
    if (fault == m_options.faults.cend())
        return;
    switch (*fault) {
    case Fault::stall:
        // Sends nothing, unlike trickle below. The listening thread still runs, so the process
        // ends with its channel even so.
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    case Fault::crash:
        std::abort();
    case Fault::balloon:
        for (std::vector<std::unique_ptr<char[]>> held;;) {
            // 64 << 20 is 67,108,864 bytes, or 64 MiB a step.
            constexpr size_t step = 64 << 20;
            // If the allocation throws, the exception frees what is held, and serve() answers that
            // the document is unreadable.
            held.emplace_back(new char[step]);
            // Memory that was only allocated takes up next to nothing until it is written to.
            std::memset(held.back().get(), 1, step);
        }
    case Fault::trickle:
        // Says that it gets on, often enough, and never gets anywhere.
        for (;;) {
            send(Wire::Kind::alive, {});
            std::this_thread::sleep_for(tickInterval);
        }
    }
}

} // namespace quorvel
