#include "app/EditMenu.h"

#include <QApplication>
#include <QMenuBar>

namespace quorvel {

EditMenu::EditMenu(QWidget* parent)
    : QMenu("&Edit", parent)
{
    addCommand("Undo", QKeySequence::Undo, "undo");
    addCommand("Redo", QKeySequence::Redo, "redo");
    addSeparator();
    addCommand("Cut", QKeySequence::Cut, "cut");
    addCommand("Copy", QKeySequence::Copy, "copy");
    addCommand("Paste", QKeySequence::Paste, "paste");
    addCommand("Select All", QKeySequence::SelectAll, "selectAll");

    // The menu bar takes the focus for itself when it is opened from the keyboard.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focused) {
        if (focused && !qobject_cast<QMenuBar*>(focused) && !qobject_cast<QMenu*>(focused))
            m_target = focused;
    });
}

void EditMenu::addCommand(const QString& title, QKeySequence::StandardKey keys, const char* slot)
{
    QAction* action = addAction(title, QKeySequence(keys), this, [this, slot] {
        if (m_target)
            QMetaObject::invokeMethod(m_target, slot);
    });
    // The keys are only shown here: each field answers them itself.
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(this, &QMenu::aboutToShow, action, [this, action, slot] {
        action->setEnabled(m_target && m_target->metaObject()->indexOfSlot(QByteArray(slot) + "()") >= 0);
    });
}

} // namespace quorvel
