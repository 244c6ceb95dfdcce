#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <sys/types.h>

namespace quorvel {

/// The processes that fork a fresh reader for each document: confined themselves, they have loaded the
/// libraries once, so that a reader starts in a millisecond and never sees a second document. A few of them
/// fork at once, as a fork takes about as long as reading a small document. Their readers die with them,
/// and they die with Quorvel. Its calls are safe from any thread.
class ReaderServer {
public:
    /// What Quorvel and the server send each other, one datagram at a time.
    struct Request {
        enum Kind : quint32 {
            start = 1, ///< with the reader's end of its channel; answered with the reader's process id
            forget,    ///< the reader `pid` has been ended, and may be reaped
        };
        quint32 kind = start;
        qint32 pid = 0;
    };
    enum class Waiting { whileFull, never };
    static bool send(int socket, Request request, int descriptor = -1, Waiting waiting = Waiting::whileFull);
    /// Absent when the other end has gone or broke the format; `descriptor` receives the file that came
    /// with it, or -1.
    static std::optional<Request> receive(int socket, int& descriptor);

    /// In the program started as a server, with Quorvel's channel at `channel`: forks readers, and returns
    /// only in one of them, once its own channel is at `channel`. Each reader calls `whileWaiting` first, as
    /// soon as it is forked. Ends the process when Quorvel's channel closes.
    static void serve(int channel, const std::function<void()>& whileWaiting = {});

    struct Started {
        pid_t pid = -1;
        int socket = -1; ///< our end of its channel, owned by the caller
        int forker = 0;  ///< which process forked it
    };

    /// Starts the program with `arguments`, as the first of the servers. Throws an Error when it cannot.
    ReaderServer(const QString& program, const QStringList& arguments);
    /// Ends them, and so every reader that they started.
    ~ReaderServer();
    Q_DISABLE_COPY_MOVE(ReaderServer)

    /// A reader that has read nothing yet. Its process id stays its own until forget(). Throws an Error
    /// when none can be started, once its server has been started again.
    Started start();
    /// Lets the server reap a reader that has been killed.
    void forget(const Started& reader);

private:
    static constexpr int forkerCount = 2;
    struct Forker {
        std::mutex mutex;
        pid_t pid = -1;
        int socket = -1;
    };

    void launch(Forker& forker);
    static void end(Forker& forker);
    std::optional<Started> tryStart(Forker& forker);
    /// With its lock held.
    Started startWith(int index);

    const QString m_program;
    const QStringList m_arguments;
    std::array<Forker, forkerCount> m_forkers;
    std::atomic<unsigned> m_next = 0;
};

} // namespace quorvel
