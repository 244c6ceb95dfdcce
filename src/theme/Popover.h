#pragma once

#include <QWidget>

namespace quorvel {

/// A small window beside the thing it is about. A click elsewhere or Escape closes it, and closing deletes
/// it.
class Popover : public QWidget {
public:
    Popover(QWidget* content, QWidget* parent);

    /// Opens on the trailing side of `anchor`, a rectangle of the parent, or wherever the screen has room.
    void showBeside(const QRect& anchor);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect m_globalAnchor;
    QPolygon m_beak; ///< points at the anchor
};

} // namespace quorvel
