#include "platform/desktop/wayland/SessionBus.h"

#include <QDBusConnection>

namespace quorvel {
namespace {

/// The bus answers within a millisecond; this only bounds a bus that has hung.
constexpr int patienceMilliseconds = 500;

} // namespace

void sendBeforeQuitting(const QDBusMessage& call)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.call(call, QDBus::NoBlock);
    bus.call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                            "org.freedesktop.DBus", "GetId"),
             QDBus::Block, patienceMilliseconds);
}

} // namespace quorvel
