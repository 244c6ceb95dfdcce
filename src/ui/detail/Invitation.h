#pragma once

#include <QWidget>

class QLabel;

namespace quorvel {

class Button;

/// Fills the detail pane while nothing is selected. A click anywhere on it counts.
class Invitation : public QWidget {
    Q_OBJECT

public:
    enum class Purpose { addFiles, selectDocument };

    explicit Invitation(QWidget* parent = nullptr);

    void setPurpose(Purpose purpose);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_text;
    Button* m_button;
};

} // namespace quorvel
