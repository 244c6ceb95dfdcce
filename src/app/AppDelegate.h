#pragma once

#include "app/MainWindow.h"
#include "app/Quitting.h"
#include "app/StatusItem.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <optional>

namespace quorvel {

class Dialogs;
class ScanModel;
class Screen;
class ScreenOverlay;
class SingleInstance;

/// The running application: its window, its menus, its hot key and its tray icon, and the order in which they
/// come up.
class AppDelegate : public QObject {
public:
    /// Takes ownership of `content`.
    AppDelegate(ContentView* content, ScanModel& model, ScreenOverlay& overlay, Screen& screen,
                Settings& settings, Dialogs& dialogs, SingleInstance& instance);

    /// Shows the window with the saved documents and those that the program was started with.
    void launch(const QList<QUrl>& urls);
    void showMainWindow() { m_mainWindow.bringForward(); }
    void quit(Quitting::From from) { m_quitting.request(from); }

private:
    /// With the token of the start that handed them over, if it was a later one.
    void open(const QList<QUrl>& urls, const QByteArray& activationToken = {});
    QCoro::Task<> finishLaunching();

    ScanModel& m_model;
    ScreenOverlay& m_overlay;
    Settings& m_settings;
    Dialogs& m_dialogs;
    SingleInstance& m_instance;
    Quitting m_quitting;
    MainWindow m_mainWindow;
    std::unique_ptr<QObject> m_hotKey;
    std::optional<StatusItem> m_statusItem;
};

/// The files that a command line names: paths, relative ones too, or file URLs.
QList<QUrl> urlsFromArguments(const QStringList& arguments);

} // namespace quorvel
