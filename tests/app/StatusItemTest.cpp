/*
 * Triggers the tray menu's overlay command and compares the command, the status line and the icon
 * while the overlay runs, after it stops and when the screen is unavailable.
 */
#include "app/StatusItem.h"

#include "app/MainWindow.h"
#include "app/Quitting.h"
#include "ui/WindowTest.h"

#include <QScopeGuard>

namespace quorvel::test {
namespace {

using Tray = WindowTest;

TEST_F(Tray, SwitchesTheOverlayAndShowsItsState)
{
    MainWindow mainWindow(window, *settings);
    // Runs before the main window is destroyed, being declared after it, so the fixture's window
    // is no longer a child that would be deleted along with it.
    const QScopeGuard takeContentBack([this] { window->setParent(nullptr); });
    Quitting quitting(*model, dialogs, [] {});
    const StatusItem item(mainWindow, parts->overlay, quitting);
    QAction* command = item.contextMenu()->actions().at(0);
    const QAction* statusLine = item.contextMenu()->actions().at(1);
    // Icons have no comparison of their own, so their pixels are compared.
    const auto icon = [&] { return item.icon().pixmap(22).toImage(); };
    const QImage idleIcon = icon();

    command->trigger();
    EXPECT_TRUE(command->isChecked() && statusLine->isVisible());
    EXPECT_FALSE(statusLine->isEnabled());
    EXPECT_EQ(statusLine->text(), "Looking for words…");
    EXPECT_NE(icon(), idleIcon);

    parts->overlay.stop();
    EXPECT_FALSE(command->isChecked() || statusLine->isVisible());
    EXPECT_EQ(icon(), idleIcon);

    parts->screen.available = false;
    // Triggering a checkable action ticks it, so a failed start has to take the tick back.
    command->trigger();
    EXPECT_FALSE(command->isChecked());
}

} // namespace
} // namespace quorvel::test
