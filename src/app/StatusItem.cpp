#include "app/StatusItem.h"

#include "app/MainWindow.h"
#include "app/OverlayCommand.h"
#include "app/Quitting.h"
#include "overlay/ScreenOverlay.h"
#include "theme/Label.h"
#include "theme/Symbols.h"

namespace quorvel {
namespace {

/// Nothing tells whether the panel is light or dark, and this shows on both.
QColor idleGrey()
{
    return {0x9A, 0x9A, 0x9A};
}

} // namespace

StatusItem::StatusItem(MainWindow& window, ScreenOverlay& overlay, Quitting& quitting)
    : QSystemTrayIcon(symbolIcon(Symbol::highlighter, idleGrey))
{
    m_statusLine.setEnabled(false);
    m_menu.addActions({new OverlayCommand(overlay, this), &m_statusLine});
    m_menu.addSeparator();
    m_menu.addAction("Open Quorvel", &window, [&window] { window.bringForward(); });
    m_menu.addSeparator();
    m_menu.addAction("Quit Quorvel", Qt::CTRL | Qt::Key_Q, &quitting,
                     [&quitting] { quitting.request(Quitting::From::command); });
    setContextMenu(&m_menu);
    setToolTip("Quorvel");

    // A tray shows the menu for the right button only; the left one should not be dead.
    connect(this, &QSystemTrayIcon::activated, &window, [&window](ActivationReason reason) {
        if (reason == Trigger)
            window.bringForward();
    });
    connect(&overlay, &ScreenOverlay::changed, this, [this, &overlay] { showState(overlay); });
    showState(overlay);
    show();
}

void StatusItem::showState(const ScreenOverlay& overlay)
{
    m_statusLine.setText(withoutMnemonics(overlay.status()));
    m_statusLine.setVisible(!overlay.status().isEmpty());
    if (std::exchange(m_tinted, overlay.isOn()) != overlay.isOn())
        setIcon(symbolIcon(Symbol::highlighter, m_tinted ? Brand::tint : idleGrey));
}

} // namespace quorvel
