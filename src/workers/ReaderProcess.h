#pragma once

#include "workers/Wire.h"

#include <QByteArray>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <sys/types.h>

namespace quorvel {

/// Room for what several readers send at once, such as four texts of a gigabyte each.
class ArrivingBytes {
public:
    explicit ArrivingBytes(qint64 limit)
        : m_limit(limit)
    {
    }

    /// Any thread: false when `bytes` would pass the limit beside what is on its way already.
    bool take(qint64 bytes);
    void giveBack(qint64 bytes) { m_bytes -= bytes; }

private:
    const qint64 m_limit;
    std::atomic<qint64> m_bytes = 0;
};

class ReaderServer;

/// One reading process, given one job at a time and watched while it works. Its calls block, so they belong
/// on a background thread, one at a time.
class ReaderProcess {
public:
    struct Limits {
        /// How long it may go without reading, recognising or drawing a page.
        std::chrono::milliseconds stall{30'000};
        /// How long any one job may take from its start, however steadily it goes: a reader that trickles
        /// along is ended as one that stalls.
        std::chrono::milliseconds overall{300'000};
        qint64 memoryBytes = qint64{4} << 30;
        /// The outcomes on their way from all the readers that share it, each counted whole as soon as its
        /// header has come, before room is set aside for it. Unbounded when absent.
        std::shared_ptr<ArrivingBytes> arriving = {};
    };

    enum class Stopping {
        atOnce,   ///< ends the process
        politely, ///< asks the job to give up, and ends the process only when it does not answer soon
    };

    /// Has the server start a fresh reader, watched from now on. Throws an Error when it cannot.
    ReaderProcess(std::shared_ptr<ReaderServer> server, Limits limits);
    /// Kills the process. Never waits for it.
    ~ReaderProcess();
    Q_DISABLE_COPY_MOVE(ReaderProcess)

    /// Still fit for another job.
    bool isUsable() const { return !m_broken; }
    /// Fit, and still there: an idle reader says nothing, so anything to read means that it has gone.
    bool isWaiting() const;
    /// The last job found the channel closed by the reader, or a message left from an earlier job, before the
    /// reader said anything of this one.
    bool vanishedUnheard() const { return m_vanished && !m_heard; }

    /// Sends a job, with the documents at `files` opened for it, and waits for the payload of its outcome, of
    /// at most `maxOutcomeBytes`; absent when `stop` ended it. `progress` receives the lines that the reader
    /// shows. Throws the reader's own failure; a reader that makes no progress, passes the job's deadline,
    /// dies, passes its memory, breaks the format or answers for another job is ended, and gives a ReadError
    /// for an unreadable document.
    std::optional<QByteArray> run(QByteArrayView job, qint64 maxOutcomeBytes, const QStringList& files,
                                  const std::function<void(const QString&)>& progress, std::stop_token stop,
                                  Stopping stopping = Stopping::atOnce);

private:
    enum class Wait { message, stopped, ended };
    enum class Taken { nothing, message, broken };

    [[noreturn]] void fail();
    void end();
    using Clock = std::chrono::steady_clock;

    /// Waits for a whole message until the stall limit, the job's deadline, the memory limit or the process's
    /// end, or until `wake` is signalled or `giveUpAt` has come.
    Wait waitForMessage(Wire::Message& message, int wake, std::optional<Clock::time_point> giveUpAt);
    /// The next whole message among those received, if it is one that the job under way may be sent.
    Taken takeMessage(Wire::Message& message);
    bool isExpected(const Wire::Header& header);
    /// How much to read next.
    qsizetype wantedBytes() const;
    /// What the process holds: its pages in memory and in swap.
    qint64 heldBytes() const;

    std::shared_ptr<ReaderServer> m_server;
    Limits m_limits;
    pid_t m_pid = -1;
    int m_socket = -1;
    int m_forker = 0;
    bool m_broken = false;
    bool m_vanished = false;
    bool m_heard = false;
    /// What has come and is not yet taken, from `m_taken` on.
    QByteArray m_received;
    qsizetype m_taken = 0;
    /// The job under way: its number, which each of its messages carries, the size of its outcome, and when
    /// it is given up.
    quint64 m_job = 0;
    qint64 m_maxOutcomeBytes = 0;
    /// What this job's outcome takes of the room shared with other readers, and whether it found none.
    qint64 m_arrivingTaken = 0;
    bool m_noRoom = false;
    Clock::time_point m_jobDeadline;
    mutable Clock::time_point m_measured;
    mutable qint64 m_held = 0;
};

} // namespace quorvel
