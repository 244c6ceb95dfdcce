/*
 * Turns boxes given as fractions of the view into painted highlights and reports when their shape
 * changes. A setter acts only if the new value differs from the old: new boxes or a new style,
 * like a resize, emit shapeChanged() and repaint, while new colours repaint and emit
 * colorsChanged(). Painting and outlines() share the same geometry helpers, so a window cut to
 * outlines() keeps just what the outlined style paints.
 */
#include "overlay/HighlightView.h"

#include <QPainter>

namespace quorvel {
namespace {

constexpr QRgb defaultYellow = 0xFFCC00;
constexpr QMarginsF padding(2, 1, 2, 1);
constexpr double cornerRadius = 3;
constexpr float fillOpacity = 0.4F;
constexpr int underlineThickness = 2;

/// One point of edge around the frame's inside, and an underline that stays clear of the word.
QRegion outlineOf(const QRectF& frame)
{
    // A 20×10 frame has an 18×8 inside; grown again it is 20×11, which leaves one point at the
    // left, top and right and two below.
    const QRect inside = frame.toAlignedRect() - QMargins(1, 1, 1, 1);
    return QRegion(inside + QMargins(1, 1, 1, underlineThickness)) - inside;
}

} // namespace

void HighlightView::setBoxes(const QList<HighlightBox>& boxes)
{
    if (std::exchange(m_boxes, boxes) != boxes)
        reshape();
}

void HighlightView::setColors(const QList<QColor>& colors)
{
    if (std::exchange(m_colors, colors) == colors)
        return;
    update();
    Q_EMIT colorsChanged();
}

void HighlightView::setHighlightStyle(Style style)
{
    if (std::exchange(m_style, style) != style)
        reshape();
}

void HighlightView::resizeEvent(QResizeEvent*)
{
    reshape();
}

void HighlightView::reshape()
{
    Q_EMIT shapeChanged();
    update();
}

QRectF HighlightView::frameOf(const HighlightBox& box) const
{
    // In an 800×600 view, a box at (0.5, 0.5) sized 0.1×0.05 becomes 80×30 at (400, 300), then
    // 84×32 at (398, 299) with the padding.
    return QTransform::fromScale(width(), height()).mapRect(box.rect) + padding;
}

QColor HighlightView::colorOf(const HighlightBox& box) const
{
    // Colours repeat when words outnumber them: with four colours, term 5 takes index 1.
    return m_colors.isEmpty() ? QColor(defaultYellow) : m_colors[box.term % m_colors.size()];
}

QRegion HighlightView::outlines() const
{
    QRegion region;
    for (const HighlightBox& box : m_boxes) {
        if (!box.countOnly)
            region += outlineOf(frameOf(box));
    }
    return region;
}

void HighlightView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, m_style == Style::translucent);
    painter.setPen(Qt::NoPen);

    for (const HighlightBox& box : std::as_const(m_boxes)) {
        if (box.countOnly)
            continue;
        const QRectF frame = frameOf(box);
        const QColor color = colorOf(box);
        if (m_style == Style::outlined) {
            for (const QRect& side : outlineOf(frame))
                painter.fillRect(side, color);
            continue;
        }

        QColor fill = color;
        fill.setAlphaF(fillOpacity);
        painter.setBrush(fill);
        painter.drawRoundedRect(frame, cornerRadius, cornerRadius);
        painter.fillRect(
            QRectF(frame.left(), frame.bottom() - underlineThickness, frame.width(), underlineThickness),
            color);
    }
}

} // namespace quorvel
