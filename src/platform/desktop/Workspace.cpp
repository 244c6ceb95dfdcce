/*
 * Passes files and links to other applications. reveal() asks the file manager over the session
 * bus, and falls back on open() with the folder where there is no bus or the call fails.
 */
#include "platform/desktop/Workspace.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>

namespace quorvel::Workspace {

void open(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

void reveal(const QUrl& file)
{
    // The slash has to go first, or there would be no file name to remove: /a/b/ becomes /a/b and
    // then /a/.
    const QUrl folder = file.adjusted(QUrl::StripTrailingSlash).adjusted(QUrl::RemoveFilename);
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        open(folder);
        return;
    }

    const QString service = "org.freedesktop.FileManager1";
    auto request
        = QDBusMessage::createMethodCall(service, "/org/freedesktop/FileManager1", service, "ShowItems");
    const QString startupID;
    request << QStringList{file.toString(QUrl::FullyEncoded)} << startupID;

    // The watcher has to outlive this function, so the application owns it until the answer
    // deletes it.
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(request), QCoreApplication::instance());
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, answer, [answer, folder] {
        // Some file managers show the file and never answer; a second window would come half a minute late.
        if (answer->isError() && answer->error().type() != QDBusError::NoReply)
            open(folder);
        answer->deleteLater();
    });
}

} // namespace quorvel::Workspace
