/*
 * Walks the accessibility tree of a process's windows and lists each element's title and value,
 * parents before their children. The session bus address in the environment is swapped for the
 * test desktop's during the walk.
 */
#include "support/AccessibleNames.h"

#include "platform/desktop/Accessibility.h"

#include <QScopeGuard>

namespace quorvel::test {
namespace {

void collect(AccessibleElement& element, QStringList& names)
{
    names << element.title() << element.value();
    for (const AccessibleElement::Pointer& child : element.children())
        collect(*child, names);
}

} // namespace

QStringList accessibleNames(const TestDesktop& desktop, qint64 processId)
{
    constexpr auto variable = "DBUS_SESSION_BUS_ADDRESS";
    // Puts the address back on every way out, an exception included.
    const auto restore = qScopeGuard([former = qgetenv(variable)] { qputenv(variable, former); });
    qputenv(variable, desktop.sessionBusAddress().toUtf8());

    QStringList names;
    for (const AccessibleElement::Pointer& window : accessibleWindows(processId))
        collect(*window, names);
    names.removeAll(QString());
    return names;
}

} // namespace quorvel::test
