#pragma once

#include <QMenu>
#include <QSystemTrayIcon>

namespace quorvel {

class MainWindow;

/// The icon in the desktop's tray, which keeps Quorvel within reach while its window is closed.
class StatusItem : public QSystemTrayIcon {
public:
    explicit StatusItem(MainWindow& window);

private:
    QMenu m_menu;
};

} // namespace quorvel
