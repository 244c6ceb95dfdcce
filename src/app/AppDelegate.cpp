/*
 * Connects the window, menus, hot key and tray icon, and brings them up in steps. Launching
 * restores the saved documents, adds the given ones and leaves the tray icon and the offer to move
 * to the event loop. When the program is started again, the files arrive through the same opening
 * step as at launch.
 */
#include "app/AppDelegate.h"

#include "app/AppLocation.h"
#include "app/MenuBar.h"
#include "model/ScanModel.h"
#include "overlay/ScreenOverlay.h"
#include "platform/Wording.h"
#include "platform/desktop/SingleInstance.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

namespace quorvel {

AppDelegate::AppDelegate(ContentView* content, ScanModel& model, ScreenOverlay& overlay, Screen& screen,
                         Settings& settings, Dialogs& dialogs, SingleInstance& instance)
    : m_model(model)
    , m_overlay(overlay)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_instance(instance)
    , m_quitting(model, dialogs, [] { QCoreApplication::exit(); })
    , m_mainWindow(content, settings)
    , m_hotKey(screen.registerHotKey(Shortcuts::highlightOnScreen, [&overlay] { overlay.toggle(); }))
{
    // Made here and not among the initializers, as it needs the finished window and quitting
    // members.
    m_mainWindow.setMenuBar(new MenuBar(m_mainWindow, *content, model, overlay, settings, m_quitting));
    connect(&instance, &SingleInstance::startedAgain, this, &AppDelegate::open);
}

void AppDelegate::launch(const QList<QUrl>& urls)
{
    m_model.restoreDocuments();
    open(urls);
    // Runs once the event loop does. Before that, the exit call in finishLaunching would have no
    // effect.
    QTimer::singleShot(0, this, &AppDelegate::finishLaunching);
}

void AppDelegate::open(const QList<QUrl>& urls, const QByteArray& activationToken)
{
    m_model.add(urls);
    m_mainWindow.bringForward(activationToken);
}

QCoro::Task<> AppDelegate::finishLaunching()
{
    m_statusItem.emplace(m_mainWindow, m_overlay, m_quitting);
    const QString program = QCoreApplication::applicationFilePath();
    if (co_await AppLocation::offerMoveIfNeeded(program, m_dialogs, m_settings, m_instance)
        == AppLocation::Outcome::movedAndStarted)
        QCoreApplication::exit();
}

QList<QUrl> urlsFromArguments(const QStringList& arguments)
{
    QList<QUrl> urls;
    for (const QString& argument : arguments) {
        const QFileInfo path(argument);
        const QUrl url(argument);
        // An existing path wins over a reading as a URL. A missing plain path is dropped, but a
        // file URL is kept even if its file is missing. The host "localhost" is removed, as the
        // local path would otherwise start with //localhost.
        if (path.exists())
            urls.append(QUrl::fromLocalFile(path.absoluteFilePath()));
        else if (url.isLocalFile())
            urls.append(url.host() == "localhost" ? url.adjusted(QUrl::RemoveAuthority) : url);
    }
    return urls;
}

} // namespace quorvel
