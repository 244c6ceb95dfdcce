#pragma once

#include <QWidget>

#include <optional>

namespace quorvel {

/// A strip that is dragged up and down. The arrow keys nudge it; Return and Space stand for a double click.
class ResizeHandle : public QWidget {
    Q_OBJECT

public:
    enum class Look { line, grip };

    ResizeHandle(Look look, QWidget* parent);

Q_SIGNALS:
    void pressed();
    /// Where the pointer is in the parent's coordinates, and how far below the place where it was pressed.
    void dragged(int y, int translation);
    void nudged(int distance);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Look m_look;
    std::optional<int> m_pressedAt; ///< on the screen, where the handle's own moves do not count
};

} // namespace quorvel
