#pragma once

// Finding and working controls the way a user does: by what they are called, with the mouse.

#include <QStringList>
#include <QWidget>

#include <functional>

namespace quorvel::test {

/// What a screen reader calls the widget.
QString nameOf(QWidget& widget);

/// The name of each visible widget inside `root`.
QStringList shownNames(const QWidget& root);

/// The visible control with this accessible name. Throws when there is none.
QWidget& control(const QWidget& root, const QString& name);

void click(const QWidget& root, const QString& name);

/// Clicks an item of the menu that `open` brings up, and gives all its items as they were:
/// "✓ ticked", "(disabled)" or "plain".
QStringList chooseInMenu(const QString& item, const std::function<void()>& open);

} // namespace quorvel::test
