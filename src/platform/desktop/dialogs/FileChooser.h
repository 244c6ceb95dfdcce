#pragma once

#include <QFileDialog>

namespace quorvel {

/// Chooses files and folders together, which no desktop's own chooser offers.
class FileChooser : public QFileDialog {
public:
    FileChooser(const QString& folder, QWidget* parent);

    void accept() override;

private:
    bool isTypingTheWayToAFolder() const;
};

} // namespace quorvel
