#pragma once

#include <QActionGroup>
#include <QToolButton>

namespace quorvel {

class Settings;

enum class AppAppearance { system, light, dark };

/// Keeps the whole application in the stored appearance, and in the desktop's while that is "Match System".
void followAppearance(Settings& settings);

/// The three choices, ticked at the stored one: `menu->addActions(picker->actions())`.
class AppearancePicker : public QActionGroup {
public:
    AppearancePicker(Settings& settings, QObject* parent);
};

/// The toolbar's control: a click switches between light and dark, holding it (or the Down key) offers the
/// picker.
class AppearanceMenu : public QToolButton {
public:
    explicit AppearanceMenu(Settings& settings, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showSchemeInEffect();
};

} // namespace quorvel
