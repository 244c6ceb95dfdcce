#pragma once

#include <QMenu>
#include <QSystemTrayIcon>

namespace quorvel {

class MainWindow;
class Quitting;
class ScreenOverlay;

/// The icon in the desktop's tray, which keeps Quorvel within reach while its window is closed.
class StatusItem : public QSystemTrayIcon {
public:
    StatusItem(MainWindow& window, ScreenOverlay& overlay, Quitting& quitting);

private:
    void showState(const ScreenOverlay& overlay);

    QMenu m_menu;
    QAction m_statusLine;
    bool m_tinted = false;
};

} // namespace quorvel
