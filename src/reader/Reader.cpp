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
#include <malloc.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quorvel {
namespace {

constexpr int channel = 3;
/// Pages of a long document come quickly; the one who watches needs to hear of them only now and then.
constexpr auto tickInterval = std::chrono::milliseconds(250);
constexpr QSizeF letterSize(612, 792);

/// Whether a call failed with a permission error, as the sandbox makes it.
QString outcome(bool succeeded)
{
    if (succeeded)
        return "allowed";
    return errno == EACCES || errno == EPERM ? "refused" : QString("failed (%1)").arg(strerror(errno));
}

} // namespace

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
            const QString fault = argument.section('=', 1);
            if (faults.contains(fault.section(':', 0, 0)))
                options.faults.insert(fault.section(':', 1), faults.value(fault.section(':', 0, 0)));
        }
    }
    return options;
}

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
    // The installed tree or the build tree: the matching script and the libraries beside the program.
    paths += InstalledTree::prefix();
    paths += QFileInfo("/proc/self").canonicalFilePath();
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        paths += data + "/fonts";
    paths += QDir::homePath() + "/.fonts";
    paths += QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/fontconfig";
    if (const QByteArray languages = qgetenv("TESSDATA_PREFIX"); !languages.isEmpty())
        paths += QFile::decodeName(languages);
    return paths;
}

Reader::Reader(Options options)
    : m_options(std::move(options))
{
    WorkProgress::setWatcher([this, last = std::make_shared<std::atomic<qint64>>(0)] {
        const qint64 now = std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
        qint64 before = last->load();
        if (now - before >= tickInterval.count() && last->compare_exchange_strong(before, now))
            send(Wire::Kind::alive, {});
    });
}

Reader::~Reader() = default;

void Reader::serve()
{
    std::thread(&Reader::listen, this).detach();
    for (;;) {
        Wire::Message message;
        std::stop_token stop;
        {
            std::unique_lock lock(m_mutex);
            m_arrived.wait(lock, [this] { return !m_jobs.empty(); });
            message = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_current = {};
            stop = m_current.get_token();
            // Every message of this job carries its number, the window takes no other.
            m_job = message.job;
        }
        try {
            const QByteArray outcome = run(message, stop);
            send(Wire::Kind::done, outcome);
        } catch (const Error& error) {
            send(Wire::Kind::failed, Jobs::encodeFailure(error));
        } catch (const std::exception&) {
            // Such as running out of memory.
            send(Wire::Kind::failed, Jobs::encodeFailure(ReadError(DocumentText::Failure::unreadable)));
        }
        LentFiles::returnAll();
        // An idle reader gives back what the job took, as the memory of a large document may be freed in
        // pieces too small to leave the heap.
        malloc_trim(0);
    }
}

void Reader::listen()
{
    while (std::optional<Wire::Message> message = Wire::receive(channel)) {
        const std::scoped_lock lock(m_mutex);
        if (message->kind == Wire::Kind::stop) {
            if (message->job == m_job)
                m_current.request_stop();
        } else if (message->kind == Wire::Kind::job) {
            m_jobs.push_back(std::move(*message));
            m_arrived.notify_one();
        } else {
            Wire::closeAll(message->descriptors);
        }
    }
    // Quorvel has gone, or has given this reader up.
    _exit(0);
}

void Reader::send(Wire::Kind kind, QByteArrayView payload)
{
    const std::scoped_lock lock(m_sending);
    if (!Wire::send(channel, kind, m_job, payload))
        _exit(0);
}

QByteArray Reader::run(const Wire::Message& message, std::stop_token stop)
{
    const auto envelope = Jobs::openEnvelope(message.payload);
    const auto job = envelope ? Jobs::jobOf(envelope->second) : std::nullopt;
    const QStringList& lent = envelope ? envelope->first : QStringList();
    for (qsizetype index = 0; index < message.descriptors.size(); ++index) {
        if (index < lent.size())
            LentFiles::lend(lent[index], message.descriptors[index]);
        else
            close(message.descriptors[index]);
    }
    if (!job)
        throw Error(Jobs::unknownJobError);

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
    Q_UNREACHABLE();
}

QByteArray Reader::extract(const QByteArray& job)
{
    const auto request = Jobs::decodeExtract(job);
    if (!request)
        throw Error(Jobs::unknownJobError);
    actOnFault(request->path);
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
    if (!m_engine)
        m_engine = std::make_unique<CoreEngine>();
    if (const auto& failure = m_engine->loadError())
        throw Error(*failure);
    return Jobs::encodeCopy(HighlightedCopy::build(*request, *m_engine, stop));
}

QByteArray Reader::openPages(const QByteArray& job)
{
    const auto pdf = Jobs::decodePages(job);
    if (!pdf)
        throw Error(Jobs::unknownJobError);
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
    if (!page || !m_pages)
        throw Error(Jobs::unknownJobError);
    return Jobs::encode(m_pages->renderPart(page->page, page->pixelsPerPoint, page->pixels));
}

QByteArray Reader::printSheets(const QByteArray& job)
{
    const auto request = Jobs::decodePrintJob(job);
    if (!request)
        throw Error(Jobs::unknownJobError);
    return quorvel::printSheets(*request);
}

QByteArray Reader::selfTest(const QByteArray& job)
{
    const auto what = Jobs::decodeSelfTest(job);
    if (!m_options.testJobs || !what)
        throw Error("The reader was sent a job it does not know.");

    // "sandbox FILE PORT": tries what a confined reader must not do.
    const QStringList words = what->split(' ');
    if (words.value(0) != "sandbox")
        throw Error("Unknown test");
    QStringList report{QString("landlock=%1").arg(m_options.confinement.landlockVersion)};

    errno = 0;
    const int file = ::open(QFile::encodeName(words.value(1)).constData(), O_RDONLY | O_CLOEXEC);
    report += "read=" + outcome(file >= 0);
    if (file >= 0)
        close(file);

    errno = 0;
    const QByteArray written = QFile::encodeName(words.value(1) + ".written");
    const int created = ::open(written.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    report += "write=" + outcome(created >= 0);
    if (created >= 0)
        close(created);

    errno = 0;
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool connected = false;
    if (socket >= 0) {
        sockaddr_in loopback{};
        loopback.sin_family = AF_INET;
        loopback.sin_port = htons(quint16(words.value(2).toUInt()));
        loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(socket, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback) == 0;
        close(socket);
    }
    report += "connect=" + outcome(connected);

    errno = 0;
    pid_t child = -1;
    char program[] = "/bin/true";
    char* argv[] = {program, nullptr};
    const int spawned = posix_spawn(&child, program, nullptr, nullptr, argv, environ);
    if (spawned == 0)
        waitpid(child, nullptr, 0);
    else
        errno = spawned;
    report += "program=" + outcome(spawned == 0);

    errno = 0;
    report += "signal=" + outcome(::kill(getppid(), 0) == 0);
    return Jobs::encodeText(report.join(' '));
}

void Reader::actOnFault(const QString& path)
{
    const auto fault = m_options.faults.constFind(QFileInfo(path).fileName());
    if (fault == m_options.faults.cend())
        return;
    switch (*fault) {
    case Fault::stall:
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    case Fault::crash:
        std::abort();
    case Fault::balloon:
        for (std::vector<std::unique_ptr<char[]>> held;;) {
            constexpr size_t step = 64 << 20;
            held.emplace_back(new char[step]);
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
