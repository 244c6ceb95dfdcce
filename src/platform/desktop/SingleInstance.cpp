#include "platform/desktop/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>
#include <memory>
#include <thread>

#include <sys/file.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds patience = 10s;
constexpr auto retryInterval = 20ms;
/// A later start writes its files and its token at once, so a token that is due follows within moments.
constexpr auto tokenPatience = 2s;

enum class Completeness { tokenDue, filesMayBeAll };

} // namespace

QString SingleInstance::desktopChannel()
{
    // ":0" and ":0.1" are screens of one desktop.
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString desktop = qEnvironmentVariable(
        "WAYLAND_DISPLAY", display.left(display.indexOf('.', display.lastIndexOf(':'))));
    const QByteArray digest = QCryptographicHash::hash(desktop.toUtf8(), QCryptographicHash::Sha256);
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/quorvel-"
        + digest.left(6).toHex();
}

SingleInstance::SingleInstance(const QString& channel)
    : m_channel(channel)
    , m_lock(channel + ".lock")
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
}

SingleInstance::Role SingleInstance::start(const QList<QUrl>& urls, const QByteArray& activationToken)
{
    // The holder of the lock may not be listening yet, or may be just quitting.
    const QDeadlineTimer deadline(patience);
    while (!claim() && !deadline.hasExpired()) {
        if (handOver(urls, activationToken))
            return Role::later;
        std::this_thread::sleep_for(retryInterval);
    }
    return Role::first;
}

bool SingleInstance::claim()
{
    if (!m_lock.isOpen() && !m_lock.open(QIODevice::Append, QFile::ReadOwner | QFile::WriteOwner))
        return true;
    if (flock(m_lock.handle(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    QLocalServer::removeServer(m_channel);
    m_server->listen(m_channel);
    return true;
}

void SingleInstance::release()
{
    m_server->close();
    // Closing alone would leave it locked for a child that has been forked but not yet replaced.
    flock(m_lock.handle(), LOCK_UN);
}

bool SingleInstance::isAnswering() const
{
    QLocalSocket socket;
    socket.connectToServer(m_channel);
    return socket.state() == QLocalSocket::ConnectedState;
}

bool SingleInstance::handOver(const QList<QUrl>& urls, const QByteArray& activationToken) const
{
    QLocalSocket socket;
    socket.connectToServer(m_channel);
    if (socket.state() != QLocalSocket::ConnectedState)
        return false;
    QDataStream stream(&socket);
    stream << urls << activationToken;
    // An instance that is too busy to acknowledge still finds the message when it comes round.
    return socket.waitForReadyRead(patience.count()) || socket.error() == QLocalSocket::SocketTimeoutError;
}

void SingleInstance::serve(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Files that have come without a token may be all that an earlier release sends, or the first part of a
    // message whose token is still on its way.
    auto* filesAlone = new QTimer(socket);
    filesAlone->setSingleShot(true);
    filesAlone->setInterval(tokenPatience);
    const auto taken = std::make_shared<bool>(false);
    const auto take = [this, socket, filesAlone, taken](Completeness completeness) {
        // One message to a connection: whatever follows it is not read as another.
        if (*taken)
            return;
        QDataStream stream(socket);
        QList<QUrl> urls;
        QByteArray activationToken;
        stream.startTransaction();
        stream >> urls;
        if (stream.status() == QDataStream::Ok && stream.atEnd() && completeness == Completeness::tokenDue) {
            stream.rollbackTransaction();
            if (!filesAlone->isActive())
                filesAlone->start();
            return;
        }
        if (!stream.atEnd())
            stream >> activationToken;
        if (!stream.commitTransaction())
            return;
        *taken = true;
        filesAlone->stop();
        socket->write("\n");
        socket->flush();
        Q_EMIT startedAgain(urls, activationToken);
    };
    connect(socket, &QLocalSocket::readyRead, this, [take] { take(Completeness::tokenDue); });
    connect(filesAlone, &QTimer::timeout, this, [take] { take(Completeness::filesMayBeAll); });
}

} // namespace quorvel
