#pragma once

#include <QMenu>
#include <QPointer>

namespace quorvel {

/// The standard editing commands, sent to the text field that has the keyboard.
class EditMenu : public QMenu {
public:
    explicit EditMenu(QWidget* parent);

private:
    void addCommand(const QString& title, QKeySequence::StandardKey keys, const char* slot);

    QPointer<QWidget> m_target;
};

} // namespace quorvel
