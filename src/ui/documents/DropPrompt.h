#pragma once

#include "theme/AnimatedValue.h"

#include <QWidget>

class QLabel;

namespace quorvel {

/// Invites files while the document list is empty.
class DropPrompt : public QWidget {
    Q_OBJECT

public:
    explicit DropPrompt(QWidget* parent = nullptr);

    /// Whether a drag of files hovers over the prompt.
    void setTargeted(bool targeted);

Q_SIGNALS:
    void chooseFilesRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_badgeRoom;
    QLabel* m_title;
    AnimatedValue m_targeted;
};

} // namespace quorvel
