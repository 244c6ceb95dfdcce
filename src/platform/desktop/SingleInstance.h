#pragma once

#include <QFile>
#include <QObject>
#include <QUrl>

class QLocalServer;
class QLocalSocket;

namespace quorvel {

/// Lets one instance run for each user and desktop; later starts hand it their files.
/// The claim is a file lock, which the system releases however the process ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role { first, later };

    /// The channel of this desktop, in the user's private runtime folder.
    static QString desktopChannel();

    explicit SingleInstance(const QString& channel);

    /// Becomes the running instance, or waits until the one that is has taken `urls` and the token with which
    /// this start may bring a window forward (Activation::tokenOfThisStart()).
    /// Where no channel can be had at all, running is better than refusing to.
    Role start(const QList<QUrl>& urls, const QByteArray& activationToken = {});

    /// Makes way for another instance.
    void release();
    /// Becomes the running instance, unless there is another.
    bool claim();
    /// Whether an instance is taking later starts.
    bool isAnswering() const;

Q_SIGNALS:
    void startedAgain(const QList<QUrl>& urls, const QByteArray& activationToken);

private:
    bool handOver(const QList<QUrl>& urls, const QByteArray& activationToken) const;
    void serve(QLocalSocket* socket);

    const QString m_channel;
    QFile m_lock;
    QLocalServer* m_server;
};

} // namespace quorvel
