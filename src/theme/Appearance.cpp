/*
 * Keeps the colours of the application, and the controls that choose them, in step with one stored
 * setting. The controls only write that setting; observers of its change signal then switch the
 * brand and palettes and move the check marks. The toolbar button instead waits for the palette
 * change that follows, so it also notices a switch made by the desktop.
 */
#include "theme/Appearance.h"

#include "platform/desktop/DesktopColorScheme.h"
#include "platform/settings/Settings.h"
#include "theme/Style.h"
#include "theme/Symbols.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>

#include <array>

namespace quorvel {

namespace {

constexpr auto appearanceKey = "Appearance";

struct Choice {
    AppAppearance appearance;
    const char* stored;
    const char* title;
    Symbol symbol;
};

/// In the order of the enumeration.
constexpr std::array choices{
    Choice{AppAppearance::system, "system", "Match System", Symbol::halfFilledCircle},
    Choice{AppAppearance::light, "light", "Light", Symbol::sun},
    Choice{AppAppearance::dark, "dark", "Dark", Symbol::moon},
};

/// Absent when the stored text is none of ours.
std::optional<AppAppearance> storedAppearance(const Settings& settings)
{
    // A missing setting counts as "system", while an unknown text gives no appearance at all.
    const QString stored = settings.value<QString>(appearanceKey).value_or(choices.front().stored);
    for (const Choice& choice : choices) {
        if (stored == choice.stored)
            return choice.appearance;
    }
    return std::nullopt;
}

void store(Settings& settings, AppAppearance appearance)
{
    // The value of the enumeration is the index here, so a new appearance needs its row at the
    // matching place.
    settings.set(appearanceKey, QString(choices.at(static_cast<size_t>(appearance)).stored));
}

/// Calls `update` now, and whenever the stored appearance changes.
void observe(Settings& settings, QObject* receiver, const std::function<void()>& update)
{
    // The receiver bounds the connection: once it is destroyed, `update` and the pointers it
    // captured are no longer used.
    QObject::connect(&settings, &Settings::changed, receiver, [update](const QString& key) {
        if (key == appearanceKey)
            update();
    });
    update();
}

} // namespace

void followAppearance(Settings& settings)
{
    auto* desktop = new DesktopColorScheme(&settings);
    const auto apply = [&settings, desktop] {
        // Unknown text is treated like "system" here, though the picker checks no entry for it.
        const AppAppearance appearance = storedAppearance(settings).value_or(AppAppearance::system);
        // Must come before the palettes are set, as the button reads the brand when the palette
        // change reaches it.
        Brand::setDark(appearance == AppAppearance::system ? desktop->isDark()
                                                           : appearance == AppAppearance::dark);
        // A new palette repaints every window.
        QApplication::setPalette(Style::brandPalette());
        // Tool tips have a palette of their own, which the application's does not replace.
        QToolTip::setPalette(Style::brandPalette());
    };
    QObject::connect(desktop, &DesktopColorScheme::changed, desktop, apply);
    observe(settings, desktop, apply);
}

AppearancePicker::AppearancePicker(Settings& settings, QObject* parent)
    : QActionGroup(parent)
{
    for (const Choice& choice : choices) {
        QAction* action = addAction(symbolIcon(choice.symbol), choice.title);
        action->setCheckable(true);
        const AppAppearance appearance = choice.appearance;
        // Setting the check mark from code does not emit triggered(), so the observer below cannot
        // cause another store.
        connect(action, &QAction::triggered, &settings,
                [&settings, appearance] { store(settings, appearance); });
        observe(settings, action, [&settings, action, appearance] {
            action->setChecked(storedAppearance(settings) == appearance);
        });
    }
}

AppearanceMenu::AppearanceMenu(Settings& settings, QWidget* parent)
    : QToolButton(parent)
{
    setText("Appearance");
    setAutoRaise(true);
    // A click switches at once, and holding the button down opens the menu.
    setPopupMode(DelayedPopup);
    setMenu(new QMenu(text(), this));
    // The menu only shows the actions; they belong to the picker, which the button owns.
    menu()->addActions((new AppearancePicker(settings, this))->actions());
    // Always stores light or dark, so a click ends matching the system.
    connect(this, &QToolButton::clicked, &settings,
            [&settings] { store(settings, Brand::isDark() ? AppAppearance::light : AppAppearance::dark); });
    showSchemeInEffect();
}

void AppearanceMenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        showSchemeInEffect();
    QToolButton::changeEvent(event);
}

void AppearanceMenu::keyPressEvent(QKeyEvent* event)
{
    // Gives the keyboard a way to the menu, which otherwise takes holding the button.
    if (event->key() == Qt::Key_Down)
        showMenu();
    else
        QToolButton::keyPressEvent(event);
}

void AppearanceMenu::showSchemeInEffect()
{
    // The icon shows the scheme in effect, the tool tip the one a click leads to.
    setIcon(symbolIcon(Brand::isDark() ? Symbol::moon : Symbol::sun));
    setToolTip(Brand::isDark() ? "Switch to Light mode (hold for more)"
                               : "Switch to Dark mode (hold for more)");
}

} // namespace quorvel
