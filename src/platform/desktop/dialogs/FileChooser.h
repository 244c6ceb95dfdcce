#pragma once

#include <QFileDialog>

namespace quorvel {

/// Gives Qt's own file dialog the usual places, at a size that cuts no column short; leaves a desktop's
/// alone.
void dressFileDialog(QFileDialog& dialog);

/// Chooses files and folders together, which no desktop's own chooser offers.
class FileChooser : public QFileDialog {
public:
    FileChooser(const QString& folder, QWidget* parent);

    void accept() override;

private:
    bool isTypingTheWayToAFolder() const;
};

} // namespace quorvel
