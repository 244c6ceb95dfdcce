#pragma once

#include <QFocusFrame>

namespace quorvel {

/// The ring around a button that was reached with the keyboard. The theme shows it for every QAbstractButton,
/// so buttons paint no focus of their own.
class FocusRing : public QFocusFrame {
public:
    /// How far the ring reaches beyond its button.
    static constexpr int thickness = 3;

    /// Tells the ring the shape of a button whose corners are not the usual ones.
    static void setRadius(QWidget& button, double radius);
    /// For a view that marks a part of itself.
    static void paint(QPainter& painter, const QRectF& outerEdge, double innerRadius);

    using QFocusFrame::QFocusFrame;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
};

} // namespace quorvel
