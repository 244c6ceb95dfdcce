/*
 * Exchanges DevTools messages over a socket from the event loop. post() numbers a command and
 * queues its bytes for write(), and call() also files a promise under that number. read() cuts the
 * incoming bytes at the zeros, hands answers to settle(), which fulfils the promise of that
 * number, and emits the rest as events. Once m_closeReason is set nothing more is sent, and it
 * tells a waiting call why it ended.
 */
#include "platform/web/DevToolsConnection.h"

#include <QCoro/QCoroFuture>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimer>

#include <sys/socket.h>

#include <array>

namespace quorvel {
namespace {

constexpr auto browserGone = "The browser that loads the page stopped unexpectedly.";
constexpr auto tooLarge = "The page answered with more than Quorvel can read at once.";
constexpr std::size_t readSize = 64 * 1024;
/// The browser begins an answer with the number of its command.
constexpr qsizetype headSize = 32;
/// Stands in for the answer that was passed over. The browser's own answers have no such member.
constexpr auto tooLargeMark = "tooLarge";

} // namespace

DevToolsConnection::DevToolsConnection(int socket)
    : m_readable(socket, QSocketNotifier::Read)
    , m_writable(socket, QSocketNotifier::Write)
{
    connect(&m_readable, &QSocketNotifier::activated, this, &DevToolsConnection::read);
    connect(&m_writable, &QSocketNotifier::activated, this, &DevToolsConnection::write);
}

void DevToolsConnection::post(const Command& command)
{
    if (m_closeReason)
        return;
    QJsonObject message{{"id", ++m_lastCall}, {"method", command.method}, {"params", command.parameters}};
    if (!command.session.isEmpty())
        message.insert("sessionId", command.session);
    m_outgoing += QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
    m_writable.setEnabled(true);
}

QCoro::Task<std::optional<QJsonObject>> DevToolsConnection::call(Command command,
                                                                 std::chrono::milliseconds limit)
{
    // Has to come before post(), which drops a command on a closed connection without giving it a
    // number. m_lastCall would then name an earlier call.
    throwIfClosed();
    post(command);
    QPromise<QJsonObject>& promise = m_waitingCalls[m_lastCall];
    promise.start();
    // The timer fires even after an answer, but settle() then finds no entry. An empty reply
    // therefore means a timeout or a closed connection, as a real answer has at least its id.
    QTimer::singleShot(limit, this, [this, call = m_lastCall] { settle(call, {}); });

    // A future resumes its caller from the event loop, never from inside read(): the caller may destroy us.
    const QJsonObject reply = co_await promise.future();
    throwIfClosed();
    if (reply.isEmpty())
        co_return std::nullopt;
    if (reply.contains(tooLargeMark))
        throw Error(tooLarge);
    if (reply.contains("error"))
        throw DevToolsRefusal(reply["error"]["message"].toString());
    co_return reply["result"].toObject();
}

void DevToolsConnection::close(const QString& reason)
{
    if (m_closeReason)
        return;
    // Set before the calls are settled: their callers resume later and learn from it that the
    // empty reply was no timeout.
    m_closeReason = reason;
    m_readable.setEnabled(false);
    m_writable.setEnabled(false);
    // settle() takes the entry out of the map, so each round starts again from the beginning.
    while (!m_waitingCalls.empty())
        settle(m_waitingCalls.begin()->first, {});
    Q_EMIT closed();
}

void DevToolsConnection::throwIfClosed() const
{
    if (m_closeReason)
        throw Error(*m_closeReason);
}

void DevToolsConnection::write()
{
    const ssize_t sent = send(static_cast<int>(m_writable.socket()), m_outgoing.constData(),
                              m_outgoing.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent < 0) {
        if (errno != EAGAIN)
            close(browserGone);
        return;
    }
    m_outgoing.remove(0, sent);
    // A socket is writable most of the time, so a notifier left enabled with nothing to send would
    // keep firing.
    m_writable.setEnabled(!m_outgoing.isEmpty());
}

void DevToolsConnection::read()
{
    std::array<char, readSize> buffer;
    const ssize_t received
        = recv(static_cast<int>(m_readable.socket()), buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (received <= 0) {
        if (received == 0 || errno != EAGAIN)
            close(browserGone);
        return;
    }

    // The bytes kept from earlier reads hold no zero, so the first search covers only the new
    // ones.
    const qsizetype searched = m_incoming.size();
    m_incoming.append(buffer.data(), received);
    for (auto end = m_incoming.indexOf('\0', searched); end >= 0; end = m_incoming.indexOf('\0')) {
        if (m_tooLargeHead || end > largestMessage) {
            passOver(m_tooLargeHead.value_or(m_incoming.first(std::min(end, headSize))));
            m_tooLargeHead.reset();
            m_incoming.remove(0, end + 1);
            continue;
        }
        const QJsonObject message = QJsonDocument::fromJson(m_incoming.first(end)).object();
        m_incoming.remove(0, end + 1);
        if (message.contains("id"))
            settle(message["id"].toInt(), message);
        else
            Q_EMIT eventReceived(message["method"].toString(), message["params"].toObject());
    }
    // The rest of a message too large to parse is not kept either.
    if (m_incoming.size() > largestMessage) {
        // After 49 full reads of 64 KiB without a zero byte the buffer exceeds 3 MiB. Its head is
        // kept for passOver() and the rest dropped. If the same message overflows again, the first
        // head stays.
        if (!m_tooLargeHead)
            m_tooLargeHead = m_incoming.first(headSize);
        m_incoming.clear();
    }
}

void DevToolsConnection::passOver(const QByteArray& head)
{
    // The comma or brace after the digits proves that the number was not cut off. A head of
    // {"id":12,"result" settles call 12 with the mark, while an event has no such start and
    // settles nothing.
    static const QRegularExpression answer(R"(^\{"id":(\d+)[,}])");
    if (const QRegularExpressionMatch match = answer.match(QString::fromLatin1(head)); match.hasMatch())
        settle(match.captured(1).toInt(), {{tooLargeMark, true}});
}

void DevToolsConnection::settle(int call, const QJsonObject& reply)
{
    // Answers to post() and answers that come after the limit have no entry here and are ignored.
    if (auto waiting = m_waitingCalls.extract(call)) {
        waiting.mapped().addResult(reply);
        waiting.mapped().finish();
    }
}

} // namespace quorvel
