#include "workers/ReaderProcess.h"

#include "engine/ReadError.h"
#include "workers/Jobs.h"
#include "workers/ReaderServer.h"

#include <QDataStream>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quorvel {
namespace {

constexpr auto memoryCheckInterval = std::chrono::milliseconds(100);
/// For readers between jobs, such as the preview's: seldom, as an idle one that grows is rare.
constexpr auto idleMemoryCheckInterval = std::chrono::milliseconds(500);
constexpr auto politeStopGrace = std::chrono::seconds(2);
constexpr qsizetype receiveStep = 1 << 20;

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

qint64 heldBytesOf(pid_t pid)
{
    // What is in memory and what has been pushed out to swap, which it holds as much. The filter leaves it
    // no memory outside its own pages (no memory files, no shared memory), so that these count it all. The
    // kernel keeps these counts as it goes, whereas a proportional count walks every page of the process.
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    qint64 kilobytes = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:") || line.startsWith("VmSwap:"))
            kilobytes += line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return kilobytes * 1024;
}

/// Kills any reader that holds more than its limit, whether it works or waits, every idle interval.
class MemoryWatch {
public:
    static MemoryWatch& shared()
    {
        // Never destroyed: readers may be ended as the process exits.
        static auto* const watch = new MemoryWatch;
        return *watch;
    }

    void add(pid_t pid, qint64 limit)
    {
        const std::scoped_lock lock(m_mutex);
        m_watched[pid] = limit;
    }

    /// Once this returns, the watch no longer signals `pid`, which may then be reaped and reused.
    void remove(pid_t pid)
    {
        const std::scoped_lock lock(m_mutex);
        m_watched.erase(pid);
    }

private:
    MemoryWatch()
    {
        std::thread([this] {
            for (;;) {
                std::this_thread::sleep_for(idleMemoryCheckInterval);
                const std::scoped_lock lock(m_mutex);
                for (const auto& [pid, limit] : m_watched) {
                    if (heldBytesOf(pid) > limit)
                        kill(pid, SIGKILL);
                }
            }
        }).detach();
    }

    std::mutex m_mutex;
    std::map<pid_t, qint64> m_watched;
};

} // namespace

ReaderProcess::ReaderProcess(std::shared_ptr<ReaderServer> server, Limits limits)
    : m_server(std::move(server))
    , m_limits(limits)
{
    const ReaderServer::Started started = m_server->start();
    m_pid = started.pid;
    m_socket = started.socket;
    m_forker = started.forker;
    m_measured = Clock::now();
    MemoryWatch::shared().add(m_pid, m_limits.memoryBytes);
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
    // Killed, not asked: a reader that a document has taken over would not leave. Its process id stays
    // reserved until the server is told to reap it, so that no other process can be hit by mistake.
    MemoryWatch::shared().remove(m_pid);
    kill(m_pid, SIGKILL);
    close(m_socket);
    m_server->forget({.pid = m_pid, .forker = m_forker});
    m_pid = -1;
    m_socket = -1;
}

bool ReaderProcess::isWaiting() const
{
    pollfd watched{m_socket, POLLIN | POLLRDHUP, 0};
    return !m_broken && poll(&watched, 1, 0) == 0;
}

bool ArrivingBytes::take(qint64 bytes)
{
    qint64 now = m_bytes.load();
    do {
        if (now + bytes > m_limit)
            return false;
    } while (!m_bytes.compare_exchange_weak(now, now + bytes));
    return true;
}

void ReaderProcess::fail()
{
    m_broken = true;
    kill(m_pid, SIGKILL);
    if (m_noRoom)
        throw NoRoomForText();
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
    m_noRoom = false;
    // Once the outcome is the caller's, or the job has failed, it is no longer on its way.
    struct GiveBack {
        ReaderProcess& process;
        ~GiveBack()
        {
            if (process.m_limits.arriving)
                process.m_limits.arriving->giveBack(std::exchange(process.m_arrivingTaken, 0));
        }
    } const giveBack{*this};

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
        if (now >= stallDeadline || now >= m_jobDeadline || heldBytes() > m_limits.memoryBytes)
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
    if (header->kind == Wire::Kind::done && m_limits.arriving && m_arrivingTaken == 0) {
        if (!m_limits.arriving->take(header->payloadBytes)) {
            m_noRoom = true;
            return Taken::broken;
        }
        m_arrivingTaken = header->payloadBytes;
    }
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

qint64 ReaderProcess::heldBytes() const
{
    // No more often than the interval, and not at all for a job that ends sooner.
    const auto now = Clock::now();
    if (now - m_measured >= memoryCheckInterval) {
        m_measured = now;
        m_held = heldBytesOf(m_pid);
    }
    return m_held;
}

} // namespace quorvel
