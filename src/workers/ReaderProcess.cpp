#include "workers/ReaderProcess.h"

#include "engine/ReadError.h"
#include "workers/Jobs.h"

#include <QDataStream>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quorvel {
namespace {

/// The reader's end of the channel.
constexpr int channelDescriptor = 3;
constexpr auto memoryCheckInterval = std::chrono::milliseconds(100);
constexpr auto politeStopGrace = std::chrono::seconds(2);
constexpr qsizetype receiveStep = 1 << 20;

/// What the reader inherits: ours, less what would tie it to the desktop.
std::vector<QByteArray> readerEnvironment()
{
    std::vector<QByteArray> variables;
    for (char** variable = environ; *variable; ++variable) {
        const QByteArrayView entry(*variable);
        if (entry.startsWith("QT_QPA_PLATFORM") || entry.startsWith("DISPLAY=")
            || entry.startsWith("WAYLAND_DISPLAY=") || entry.startsWith("DBUS_SESSION_BUS_ADDRESS="))
            continue;
        variables.emplace_back(entry.toByteArray());
    }
    variables.emplace_back("QT_QPA_PLATFORM=offscreen");
    return variables;
}

/// Opens a document for a job, as RegularFile would: regular files only.
int openDocument(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    const int descriptor = open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor >= 0 && (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

/// What posix_spawn() takes: the strings' data, then a null.
std::vector<char*> pointersTo(std::vector<QByteArray>& strings)
{
    std::vector<char*> pointers;
    for (QByteArray& string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

void reapInBackground(pid_t pid)
{
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
    }).detach();
}

} // namespace

ReaderProcess::ReaderProcess(const QString& program, const QStringList& arguments, Limits limits)
    : m_limits(limits)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw Error("Couldn't start the reader: " + QString::fromLocal8Bit(strerror(errno)));

    std::vector<QByteArray> argumentBytes{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        argumentBytes.push_back(argument.toUtf8());
    std::vector<QByteArray> environment = readerEnvironment();
    std::vector<char*> argv = pointersTo(argumentBytes);
    std::vector<char*> envp = pointersTo(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], channelDescriptor);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int spawned = posix_spawn(&m_pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        throw Error("Couldn't start the reader: " + QString::fromLocal8Bit(strerror(spawned)));
    }
    m_socket = ends[0];
    // A reader that stops taking in what it is sent is as stuck as one that sends nothing.
    timeval limit{};
    limit.tv_sec = m_limits.stall.count() / 1000;
    limit.tv_usec = (m_limits.stall.count() % 1000) * 1000;
    setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

ReaderProcess::~ReaderProcess()
{
    end();
}

void ReaderProcess::end()
{
    if (m_pid < 0)
        return;
    // An idle reader leaves as soon as its channel closes; one that is busy is ended.
    if (m_broken)
        kill(m_pid, SIGKILL);
    close(m_socket);
    reapInBackground(m_pid);
    m_pid = -1;
    m_socket = -1;
}

bool ReaderProcess::isWaiting() const
{
    pollfd watched{m_socket, POLLIN | POLLRDHUP, 0};
    return !m_broken && poll(&watched, 1, 0) == 0;
}

void ReaderProcess::fail()
{
    m_broken = true;
    kill(m_pid, SIGKILL);
    throw ReadError(DocumentText::Failure::unreadable);
}

std::optional<QByteArray> ReaderProcess::run(QByteArrayView job, qint64 maxOutcomeBytes,
                                             const QStringList& files,
                                             const std::function<void(const QString&)>& progress,
                                             std::stop_token stop, Stopping stopping)
{
    if (m_broken)
        throw ReadError(DocumentText::Failure::unreadable);
    m_heard = false;
    m_vanished = false;
    // Not one that a reader could foretell, so that nothing it sends before it is given a job can pass for
    // that job's answer.
    do
        m_job = QRandomGenerator::system()->generate64();
    while (m_job == 0);
    m_maxOutcomeBytes = maxOutcomeBytes;
    m_jobDeadline = Clock::now() + m_limits.overall;

    // The reader is told which name each open file stands for; a file that cannot be opened is left out,
    // so that the reader finds it unreadable as it would have itself.
    QList<int> descriptors;
    QStringList lent;
    for (const QString& file : files) {
        if (const int descriptor = openDocument(file); descriptor >= 0) {
            descriptors += descriptor;
            lent += file;
        }
    }
    const bool sent = Wire::send(m_socket, Wire::Kind::job, m_job, Jobs::envelope(lent, job), descriptors);
    Wire::closeAll(descriptors);
    if (!sent) {
        m_vanished = true;
        fail();
    }

    const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const std::stop_callback onStop(stop, [wake] {
        const quint64 one = 1;
        [[maybe_unused]] const auto written = write(wake, &one, sizeof one);
    });
    struct CloseWake {
        int descriptor;
        ~CloseWake() { close(descriptor); }
    } const closeWake{wake};

    // Once asked to stop, the reader has a moment to answer before it is ended.
    std::optional<Clock::time_point> askedToStop;
    for (;;) {
        Wire::Message message;
        const Wait waited = waitForMessage(message, askedToStop ? -1 : wake, askedToStop);
        if (waited == Wait::ended)
            fail();
        if (waited == Wait::stopped) {
            if (stopping == Stopping::atOnce || askedToStop) {
                m_broken = true;
                kill(m_pid, SIGKILL);
                return std::nullopt;
            }
            askedToStop = Clock::now() + politeStopGrace;
            if (!Wire::send(m_socket, Wire::Kind::stop, m_job, {}))
                fail();
            continue;
        }
        const bool final = message.kind == Wire::Kind::done || message.kind == Wire::Kind::failed;
        if (final && m_taken < m_received.size()) {
            // More after the job's answer: a reader that says more than it is asked is given no other job.
            m_broken = true;
            kill(m_pid, SIGKILL);
        }
        switch (message.kind) {
        case Wire::Kind::progress:
            if (progress && !askedToStop) {
                if (const std::optional<QString> line = Jobs::decodeProgress(message.payload))
                    progress(*line);
            }
            break;
        case Wire::Kind::alive:
            break;
        case Wire::Kind::done:
            if (askedToStop)
                return std::nullopt;
            return std::move(message.payload);
        case Wire::Kind::failed:
            if (askedToStop)
                return std::nullopt;
            Jobs::throwFailure(message.payload);
        default:
            fail();
        }
    }
}

ReaderProcess::Wait ReaderProcess::waitForMessage(Wire::Message& message, int wake,
                                                  std::optional<Clock::time_point> giveUpAt)
{
    Clock::time_point stallDeadline = Clock::now() + m_limits.stall;
    // Part of a message counts as progress only by the megabyte, so that a reader cannot keep a job alive
    // with a byte now and then.
    qsizetype unaccounted = 0;
    for (;;) {
        switch (takeMessage(message)) {
        case Taken::message:
            return Wait::message;
        case Taken::broken:
            m_broken = true;
            return Wait::ended;
        case Taken::nothing:
            break;
        }
        if (m_broken)
            return Wait::ended;
        const auto now = Clock::now();
        if (giveUpAt && now >= *giveUpAt)
            return Wait::stopped;
        if (now >= stallDeadline || now >= m_jobDeadline || residentBytes() > m_limits.memoryBytes)
            return Wait::ended;

        pollfd watched[2] = {{m_socket, POLLIN, 0}, {wake, POLLIN, 0}};
        const auto timeout = std::min<Clock::duration>(
            {stallDeadline - now, m_jobDeadline - now, Clock::duration(memoryCheckInterval)});
        const int ready = poll(watched, wake >= 0 ? 2 : 1,
                               int(std::chrono::ceil<std::chrono::milliseconds>(timeout).count()));
        if (ready < 0 && errno != EINTR)
            return Wait::ended;
        if (wake >= 0 && (watched[1].revents & POLLIN))
            return Wait::stopped;
        if (ready <= 0 || !(watched[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;

        const qsizetype had = m_received.size();
        const qsizetype wanted = wantedBytes();
        m_received.resize(had + wanted);
        const ssize_t count = recv(m_socket, m_received.data() + had, size_t(wanted), MSG_DONTWAIT);
        m_received.resize(had + std::max<ssize_t>(count, 0));
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) {
            m_vanished = true;
            return Wait::ended;
        }
        // A large outcome may take a while to come across.
        if ((unaccounted += std::max<ssize_t>(count, 0)) >= receiveStep) {
            unaccounted = 0;
            stallDeadline = Clock::now() + m_limits.stall;
        }
    }
}

bool ReaderProcess::isExpected(const Wire::Header& header)
{
    if (header.job != m_job) {
        // Left from an earlier job, which may have left the reader unfit; a new one may still read this.
        if (!m_heard)
            m_vanished = true;
        return false;
    }
    switch (header.kind) {
    case Wire::Kind::alive:
        return header.payloadBytes == 0;
    case Wire::Kind::progress:
        return header.payloadBytes <= Wire::maxProgressBytes;
    case Wire::Kind::failed:
        return header.payloadBytes <= Wire::maxFailureBytes;
    case Wire::Kind::done:
        return header.payloadBytes <= m_maxOutcomeBytes;
    case Wire::Kind::job:
    case Wire::Kind::stop:
        return false;
    }
    return false;
}

ReaderProcess::Taken ReaderProcess::takeMessage(Wire::Message& message)
{
    const qsizetype available = m_received.size() - m_taken;
    if (available < Wire::headerBytes)
        return Taken::nothing;
    // Bounded before anything is set aside for it.
    const auto header = Wire::parseHeader(QByteArrayView(m_received).sliced(m_taken, Wire::headerBytes));
    if (!header || !isExpected(*header))
        return Taken::broken;
    const qint64 whole = Wire::headerBytes + header->payloadBytes;
    if (available < whole) {
        // The message under way comes to the front, where the rest of it will be read.
        if (m_taken > 0) {
            m_received.remove(0, m_taken);
            m_taken = 0;
        }
        if (m_received.capacity() < whole)
            m_received.reserve(whole);
        return Taken::nothing;
    }
    message.kind = header->kind;
    message.job = header->job;
    m_heard = true;
    if (m_taken == 0 && available == whole) {
        message.payload = std::exchange(m_received, {});
        message.payload.remove(0, Wire::headerBytes);
        // A small message may have arrived in a buffer made for a larger one, and its payload, a document's
        // text perhaps, is kept for long.
        constexpr qsizetype slack = 64 * 1024;
        if (message.payload.capacity() - message.payload.size() > slack)
            message.payload.squeeze();
        return Taken::message;
    }
    message.payload = m_received.sliced(m_taken + Wire::headerBytes, header->payloadBytes);
    // Taken by moving on, not by moving what follows: a flood of small messages costs only their bytes.
    m_taken += whole;
    if (m_taken == m_received.size()) {
        m_received.resize(0);
        m_taken = 0;
    }
    return Taken::message;
}

qsizetype ReaderProcess::wantedBytes() const
{
    // No more than the message under way still lacks, so that a large one fills exactly what was set aside
    // for it.
    const qsizetype available = m_received.size() - m_taken;
    if (available < Wire::headerBytes)
        return receiveStep;
    const auto header = Wire::parseHeader(QByteArrayView(m_received).sliced(m_taken, Wire::headerBytes));
    if (!header)
        return receiveStep;
    const qint64 missing = Wire::headerBytes + header->payloadBytes - available;
    return qsizetype(std::clamp<qint64>(missing, 1, receiveStep));
}

qint64 ReaderProcess::residentBytes() const
{
    QFile statm(QString("/proc/%1/statm").arg(m_pid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace quorvel
