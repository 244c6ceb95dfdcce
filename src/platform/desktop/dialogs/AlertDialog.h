#pragma once

#include "platform/desktop/Dialogs.h"

#include <QDialog>

class QLineEdit;
class QVBoxLayout;

namespace quorvel {

class AlertDialog : public QDialog {
public:
    AlertDialog(const Alert& alert, QWidget* parent);

    /// Adds a field below the texts and gives it the focus.
    QLineEdit* addTextField(const QString& placeholder, const QString& text);

    /// Runs the dialog and gives the index of the chosen button; closing it chooses the last.
    int choose();

private:
    QWidget* makeButtons(const Alert& alert);

    QVBoxLayout* m_texts;
    int m_choice;
};

} // namespace quorvel
