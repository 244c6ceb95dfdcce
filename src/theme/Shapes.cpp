/*
 * Builds the rounded outline that the fill and stroke functions share, and draws and measures
 * single lines of text. The painting functions save and restore the painter around their changes,
 * so calls can follow each other in any order.
 */
#include "theme/Shapes.h"

#include <QFontMetricsF>
#include <QtMath>

#include <algorithm>

namespace quorvel {

QPainterPath roundedRect(const QRectF& rect, double radius)
{
    // A continuous corner starts further out than a circular one and pulls harder, so both cross the diagonal
    // alike.
    constexpr double stretch = 1.28;
    constexpr double pull = 0.72;

    QPainterPath path;
    const double room = std::min(rect.width(), rect.height()) / 2;
    const double reach = radius * stretch;
    // Corners that would meet fall back to circular ones. Radius 6 reaches 7.68 along each side,
    // so a rectangle 16 high keeps the continuous shape and one 15 high does not. A capsule's huge
    // radius ends here too, cut to half the shorter side.
    if (reach > room) {
        path.addRoundedRect(rect, std::min(radius, room), std::min(radius, room));
        return path;
    }

    // Draws the side up to a corner, then the corner itself; the two directions are unit vectors
    // along the path. For radius 10 the curve's middle lies 2.94 from both sides, against 2.93 for
    // a circle.
    const auto turn = [&](QPointF corner, QPointF arriving, QPointF leaving) {
        path.lineTo(corner - arriving * reach);
        path.cubicTo(corner - arriving * reach * (1 - pull), corner + leaving * reach * (1 - pull),
                     corner + leaving * reach);
    };
    path.moveTo(rect.left() + reach, rect.top());
    turn(rect.topRight(), {1, 0}, {0, 1});
    turn(rect.bottomRight(), {0, 1}, {-1, 0});
    turn(rect.bottomLeft(), {-1, 0}, {0, -1});
    turn(rect.topLeft(), {0, -1}, {1, 0});
    path.closeSubpath();
    return path;
}

void fillRounded(QPainter& painter, const QRectF& rect, double radius, const QBrush& brush)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedRect(rect, radius), brush);
    painter.restore();
}

void strokeRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color, double width,
                   const QList<double>& dashes)
{
    // Flat caps keep each dash at its given length; other caps would lengthen it.
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap);
    if (!dashes.isEmpty()) {
        QList<double> inPenWidths;
        for (const double length : dashes)
            inPenWidths.append(length / width);
        // Qt counts dashes in pen widths: lengths 4 and 2 with a pen of 2 become 2 and 1.
        pen.setDashPattern(inPenWidths);
    }

    const double inset = width / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke straddles its path, so the path moves in by half the width. The radius shrinks
    // equally to keep the outer corner as asked.
    painter.strokePath(roundedRect(rect.adjusted(inset, inset, -inset, -inset), radius - inset), pen);
    painter.restore();
}

void drawTextLine(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                  const QColor& color, Qt::Alignment alignment, Qt::TextElideMode elision)
{
    const QString shown = QFontMetricsF(font).elidedText(text, elision, rect.width(), Qt::TextSingleLine);
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, alignment.toInt() | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                     shown);
    painter.restore();
}

QSize textSize(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    // Rounded up, since a width cut from 40.2 to 40 would make drawTextLine() elide the text.
    return {qCeil(metrics.horizontalAdvance(text)), qCeil(metrics.height())};
}

} // namespace quorvel
