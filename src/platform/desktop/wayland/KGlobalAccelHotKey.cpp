/*
 * Registers one key combination with KDE's shortcut service over the session bus and runs an
 * action when the service reports it pressed. The constructor sends its calls without blocking;
 * once the service has answered with the component's object path, listen() subscribes to that
 * object's signal. Whichever comes first, quitting or destruction, gives the keys back.
 */
#include "platform/desktop/wayland/KGlobalAccelHotKey.h"
#include "platform/desktop/wayland/WaylandLog.h"

#include "platform/desktop/wayland/SessionBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>

namespace quorvel {
namespace {

constexpr auto service = "org.kde.kglobalaccel";
constexpr auto component = "quorvel";
constexpr auto componentName = "Quorvel";
constexpr auto actionName = "toggle-highlight-on-screen";
constexpr auto actionLabel = "Highlight on Screen";

/// The flags of setShortcut: these keys, now, rather than whatever the user's settings held before.
constexpr uint setPresent = 2;
constexpr uint noAutoloading = 4;

QDBusMessage accelCall(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(service, "/kglobalaccel", "org.kde.KGlobalAccel", method);
    call.setArguments(arguments);
    return call;
}

// The two fixed names identify the action, the other two are for display; unregister() sends only
// the fixed ones.
QStringList actionId()
{
    return {component, actionName, componentName, actionLabel};
}

} // namespace

KGlobalAccelHotKey::KGlobalAccelHotKey(QKeyCombination keys, std::function<void()> action)
    : m_action(std::move(action))
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // In this order on the one connection, so each finds the one before it done.
    bus.asyncCall(accelCall("doRegister", {actionId()}));
    // toCombined() packs key and modifiers into one number: Ctrl+A is 0x04000000 + 0x41 =
    // 0x04000041.
    bus.asyncCall(accelCall(
        "setShortcut",
        {actionId(), QVariant::fromValue(QList<int>{keys.toCombined()}), setPresent | noAutoloading}));
    // Set without waiting for an answer, so that an object destroyed early still takes its
    // registration back.
    m_isRegistered = true;
    auto* watcher
        = new QDBusPendingCallWatcher(bus.asyncCall(accelCall("getComponent", {QString(component)})), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError())
            qCWarning(waylandLog, "no global shortcut: %s", qUtf8Printable(reply.error().message()));
        else
            listen(reply.value().path());
    });
    // Quorvel leaves without running destructors.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &KGlobalAccelHotKey::unregister);
}

KGlobalAccelHotKey::~KGlobalAccelHotKey()
{
    unregister();
}

// D-Bus signals are connected by signature, so the types in SLOT must match both the signal's
// arguments and the declared slot, or no press arrives.
void KGlobalAccelHotKey::listen(const QString& componentPath)
{
    qCDebug(waylandLog, "listening to %s", qUtf8Printable(componentPath));
    QDBusConnection::sessionBus().connect(service, componentPath, "org.kde.kglobalaccel.Component",
                                          "globalShortcutPressed", this,
                                          SLOT(handlePress(QString, QString, qlonglong)));
}

void KGlobalAccelHotKey::handlePress(const QString& pressedComponent, const QString& action, qlonglong)
{
    // The signal names the action pressed, and other actions of the component would arrive here
    // too.
    if (pressedComponent == component && action == actionName)
        m_action();
}

void KGlobalAccelHotKey::unregister()
{
    // Both aboutToQuit and the destructor lead here; the exchange lets just the first one send.
    if (!std::exchange(m_isRegistered, false))
        return;
    // The service would otherwise keep the keys from every other application.
    sendBeforeQuitting(accelCall("unregister", {QString(component), QString(actionName)}));
}

} // namespace quorvel
