#pragma once

#include "platform/Error.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPromise>
#include <QSocketNotifier>

#include <chrono>
#include <map>
#include <optional>

namespace quorvel {

/// The browser is well, but would not carry out a command.
class DevToolsRefusal : public Error {
public:
    using Error::Error;
};

/// Speaks the DevTools protocol on a socket without ever blocking: JSON messages, each ended by a zero byte.
class DevToolsConnection : public QObject {
    Q_OBJECT

public:
    /// In bytes: room for the longest web address that the browser goes to, 2 MiB. A page decides what its
    /// scripts answer, and a longer message would hold up the thread that parses it. A larger answer fails
    /// its call. A larger event is passed over: of those heeded, none but a frame's `data:` address grows so
    /// long, and the browser cuts a dialog's text short.
    static constexpr qsizetype largestMessage = 3 * 1024 * 1024;

    struct Command {
        QString method;
        QJsonObject parameters = {};
        QString session = {}; ///< empty for the browser itself
    };

    /// The socket stays the caller's.
    explicit DevToolsConnection(int socket);

    /// Sends a command whose result nobody needs. The browser carries out a session's commands in order.
    void post(const Command& command);
    /// Gives the command's result, or none when `limit` has passed. Throws a DevToolsRefusal, or a plain
    /// Error when the connection ends or the answer is too large.
    QCoro::Task<std::optional<QJsonObject>> call(Command command, std::chrono::milliseconds limit);

    /// Fails every call, waiting or still to come, with `reason`.
    void close(const QString& reason);
    void throwIfClosed() const;

Q_SIGNALS:
    void eventReceived(const QString& method, const QJsonObject& parameters);
    void closed();

private:
    void write();
    void read();
    void passOver(const QByteArray& head);
    void settle(int call, const QJsonObject& reply);

    QSocketNotifier m_readable;
    QSocketNotifier m_writable;
    QByteArray m_incoming;
    std::optional<QByteArray> m_tooLargeHead; ///< of the message being passed over
    QByteArray m_outgoing;
    int m_lastCall = 0;
    std::map<int, QPromise<QJsonObject>> m_waitingCalls;
    std::optional<QString> m_closeReason;
};

} // namespace quorvel
