/*
 * Finds widgets by their accessible names and works them with simulated mouse clicks. The lookups
 * walk the children of a root widget and skip what is not visible, so a test reaches only what is
 * on show. Menus are handled from a timer, as they block the code that opens them.
 */
#include "support/Widgets.h"

#include "platform/Error.h"
#include "support/Waiting.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>

namespace quorvel::test {

QString nameOf(QWidget& widget)
{
    return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Name);
}

QStringList shownNames(const QWidget& root)
{
    QStringList names;
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (widget->isVisible() && !nameOf(*widget).isEmpty())
            names.append(nameOf(*widget));
    }
    return names;
}

QWidget& control(const QWidget& root, const QString& name)
{
    // Whatever has just appeared must be in its place before it is clicked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        // Labels are passed over because the text beside a control may have the same name.
        if (widget->isVisible() && !qobject_cast<QLabel*>(widget) && nameOf(*widget) == name)
            return *widget;
    }
    throw Error("No control is called " + name);
}

void click(const QWidget& root, const QString& name)
{
    QTest::mouseClick(&control(root, name), Qt::LeftButton);
}

QStringList chooseInMenu(const QString& item, const std::function<void()>& open)
{
    // A button's menu runs an event loop of its own, so only a timer can act while it is open.
    QStringList items;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // No menu is open yet, so the next tick looks again.
        if (!menu)
            return;
        timer.stop();
        QPoint position;
        for (QAction* action : menu->actions()) {
            // A doubled ampersand is how an action's text writes a plain one: "Cut && Paste" is
            // compared and listed as "Cut & Paste".
            const QString title = action->text().replace("&&", "&");
            if (title == item)
                position = menu->actionGeometry(action).center();
            if (!action->isSeparator())
                items.append(action->isChecked()       ? "✓ " + title
                                 : action->isEnabled() ? title
                                                       : "(" + title + ")");
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, position);
        // A click on a disabled item leaves the menu open, and `open` would then not return.
        menu->close();
    });
    timer.start(1);
    open();
    // Holds at once if `open` blocked until the menu closed; otherwise the timer gets its turn
    // here.
    if (!eventually([&] { return !timer.isActive(); }))
        throw Error("No menu opened");
    return items;
}

} // namespace quorvel::test
