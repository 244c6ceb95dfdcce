/*
 * Finds the windows of one process on the accessibility bus. The session bus tells where that bus
 * is and whether accessibility is on; the registry there lists the applications, which are matched
 * by process id. Where accessibility first has to be switched on, the search is repeated for a
 * while, so the caller's thread can block for seconds.
 */
#include "platform/desktop/Accessibility.h"
#include "platform/desktop/atspi/AtSpiElement.h"

#include <QDeadlineTimer>

#include <thread>

namespace quorvel {
namespace {

constexpr std::chrono::seconds timeToJoin(3);
constexpr std::chrono::milliseconds joinPollInterval(100);

QList<AccessibleElement::Pointer> windowsOnBus(const std::shared_ptr<BusClient>& bus, qint64 processId)
{
    const BusObject daemon{"org.freedesktop.DBus", "/org/freedesktop/DBus"};
    AtSpiElement desktop(bus, {"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"});

    QList<AccessibleElement::Pointer> windows;
    for (const auto& application : desktop.listedChildren()) {
        // The bus is asked, not the applications: any one of them might hang.
        const QVariant owner = bus->call(daemon, daemon.service, "GetConnectionUnixProcessID",
                                         {application->object().service});
        // An application that has left the bus since it was listed has no owner to tell, and is
        // passed over.
        if (!owner.isValid() || owner.toLongLong() != processId)
            continue;
        application->requestTree();
        for (const auto& window : application->listedChildren()) {
            window->requestTree();
            windows.append(window);
        }
    }
    return windows;
}

} // namespace

QList<AccessibleElement::Pointer> accessibleWindows(qint64 processId)
{
    const BusObject launcher{"org.a11y.Bus", "/org/a11y/bus"};
    const QString statusInterface = "org.a11y.Status";

    BusClient session(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    if (address.isEmpty())
        address = session.call(launcher, launcher.service, "GetAddress").toString();
    if (address.isEmpty())
        return {};

    // Already expired, so that one look is enough where accessibility was on. Otherwise there is
    // time for some thirty looks, 3 s at 100 ms apart.
    QDeadlineTimer patience(0);
    if (session.property(launcher, statusInterface, "IsEnabled") == false) {
        session.setProperty(launcher, statusInterface, "IsEnabled", true);
        patience.setRemainingTime(timeToJoin);
    }

    const auto bus = std::make_shared<BusClient>(address);
    // The pause stands in the loop's step, so the first look comes at once.
    for (;; std::this_thread::sleep_for(joinPollInterval)) {
        QList<AccessibleElement::Pointer> windows = windowsOnBus(bus, processId);
        if (!windows.isEmpty() || patience.hasExpired())
            return windows;
    }
}

} // namespace quorvel
