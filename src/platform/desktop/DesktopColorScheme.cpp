/*
 * Starts from a guess based on the palette and then follows the desktop portal over D-Bus. The
 * constructor subscribes to changes and asks for the current value without waiting; both replies
 * arrive later through the event loop and end in setDark(), which emits changed() only when the
 * value differs.
 */
#include "platform/desktop/DesktopColorScheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace quorvel {

namespace {

constexpr auto portalService = "org.freedesktop.portal.Desktop";
constexpr auto portalPath = "/org/freedesktop/portal/desktop";
constexpr auto settingsInterface = "org.freedesktop.portal.Settings";
constexpr auto appearanceGroup = "org.freedesktop.appearance";
constexpr auto colorSchemeKey = "color-scheme";

// The order is the portal's own numbering: 0 for no preference, 1 for dark, 2 for light.
enum class Preference : uint { none, dark, light };

// Unwraps by recursion until no variant is left inside: a variant in a variant holding 1 takes one
// extra round and gives dark. Content that is no number reads as 0, which is none.
Preference preferenceIn(const QDBusVariant& value)
{
    // The portal's Read wraps the value twice, its signal once.
    const QVariant content = value.variant();
    return content.canConvert<QDBusVariant>() ? preferenceIn(content.value<QDBusVariant>())
                                              : static_cast<Preference>(content.toUInt());
}

// Text lighter than its background means dark: a window of lightness 40 with text of 230 is dark,
// while equal values count as light.
bool paletteIsDark()
{
    const QPalette palette = QGuiApplication::palette();
    return palette.window().color().lightness() < palette.windowText().color().lightness();
}

} // namespace

DesktopColorScheme::DesktopColorScheme(QObject* parent)
    : QObject(parent)
    , m_isDark(paletteIsDark())
{
    qRegisterMetaType<QDBusVariant>(); // the slots are found by the names of their types
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Subscribed before the question is sent, so that a change made in between is not missed.
    bus.connect(portalService, portalPath, settingsInterface, "SettingChanged", this,
                SLOT(takeChange(QString, QString, QDBusVariant)));

    QDBusMessage question
        = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, "Read");
    question << QString(appearanceGroup) << QString(colorSchemeKey);
    // No slot is given for errors, so without a portal the palette's guess stands.
    bus.callWithCallback(question, this, SLOT(takeAnswer(QDBusVariant)));
}

// Unlike in takeChange(), "none" leaves the guess from the palette alone.
void DesktopColorScheme::takeAnswer(const QDBusVariant& value)
{
    if (const Preference preference = preferenceIn(value); preference != Preference::none)
        setDark(preference == Preference::dark);
}

void DesktopColorScheme::takeChange(const QString& group, const QString& key, const QDBusVariant& value)
{
    // Here "none" means light: it is what GNOME announces when its dark style is switched off.
    if (group == appearanceGroup && key == colorSchemeKey)
        setDark(preferenceIn(value) == Preference::dark);
}

void DesktopColorScheme::setDark(bool dark)
{
    if (std::exchange(m_isDark, dark) != dark)
        Q_EMIT changed();
}

} // namespace quorvel
