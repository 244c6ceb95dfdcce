#include "app/StatusItem.h"

#include "app/MainWindow.h"
#include "theme/Symbols.h"

#include <QCoreApplication>

namespace quorvel {
namespace {

/// Nothing tells whether the panel is light or dark, and this shows on both.
QColor idleGrey()
{
    return {0x9A, 0x9A, 0x9A};
}

} // namespace

StatusItem::StatusItem(MainWindow& window)
    : QSystemTrayIcon(symbolIcon(Symbol::highlighter, idleGrey))
{
    m_menu.addAction("Open Quorvel", &window, &MainWindow::bringForward);
    m_menu.addSeparator();
    m_menu.addAction("Quit Quorvel", Qt::CTRL | Qt::Key_Q, [] { QCoreApplication::exit(); });
    setContextMenu(&m_menu);
    setToolTip("Quorvel");

    // A tray shows the menu for the right button only; the left one should not be dead.
    connect(this, &QSystemTrayIcon::activated, &window, [&window](ActivationReason reason) {
        if (reason == Trigger)
            window.bringForward();
    });
    show();
}

} // namespace quorvel
