/*
 * Picks the Screen for a Wayland session and falls back to an UnavailableScreen with a fitting
 * message. An unreachable compositor is ruled out first, since sorting into a family needs an open
 * connection. KWinScreen is then handed the same connection that was probed.
 */
#include "platform/desktop/wayland/WaylandScreen.h"
#include "platform/desktop/wayland/WaylandLog.h"

#include "platform/Wording.h"
#include "platform/desktop/UnavailableScreen.h"
#include "platform/desktop/wayland/KWinScreen.h"
#include "platform/desktop/wayland/WaylandConnection.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLoggingCategory>

namespace quorvel {
namespace {

enum class Family { kwin, mutter, wlroots, other };

bool hasName(const char* name)
{
    // Answered by the bus itself, within a millisecond.
    const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    // The interface is null without a session bus. Each name then counts as absent, and the
    // offered protocols alone decide.
    return bus && bus->isServiceRegistered(name).value();
}

Family familyOf(const WaylandConnection& connection)
{
    // Bus names come before protocols, so a session with KWin on the bus is kwin even if it also
    // offers zwlr_screencopy_manager_v1.
    if (hasName("org.kde.KWin"))
        return Family::kwin;
    if (hasName("org.gnome.Mutter.ScreenCast") || hasName("org.gnome.Shell"))
        return Family::mutter;
    if (connection.offers("zwlr_screencopy_manager_v1"))
        return Family::wlroots;
    return Family::other;
}

/// Kept for as long as Quorvel runs, as the Screen is.
WaylandConnection& connection()
{
    // Created on the first call. Only the pointer is static, so no destructor runs at exit.
    static auto* const connection = new WaylandConnection;
    return *connection;
}

} // namespace

std::unique_ptr<Screen> waylandScreen()
{
    if (!connection().isOpen())
        return std::make_unique<UnavailableScreen>(Wording::waylandUnreachable);
    const Family family = familyOf(connection());
    qCDebug(waylandLog, "compositor family %d, %s layer shell", static_cast<int>(family),
            connection().layerShell() ? "with" : "without");
    switch (family) {
    case Family::kwin:
        return std::make_unique<KWinScreen>(connection());
    case Family::mutter:
        return std::make_unique<UnavailableScreen>(Wording::gnomeNotYet);
    case Family::wlroots:
    case Family::other:
        break;
    }
    return std::make_unique<UnavailableScreen>(Wording::waylandDesktopNotYet);
}

} // namespace quorvel
