/*
 * Lays out and draws one word's row, and gives its tooltip and spoken description. The room inside
 * the padding is shared out from the right: the on-screen count first, then the total, and the
 * term gets what the swatch leaves. Painting and hit testing use the same rectangles, so a tooltip
 * belongs to the number drawn under the pointer.
 */
#include "ui/sidebar/WordRow.h"

#include "theme/Brand.h"
#include "theme/Fonts.h"
#include "theme/Shapes.h"

#include <QStyle>

namespace quorvel {

namespace {

constexpr QMargins padding(10, 7, 10, 7);
constexpr int spacing = 9;
constexpr double cornerRadius = 8;
constexpr int swatchSide = 13;
constexpr double swatchRadius = 3.5;
constexpr auto totalTitle = "Matches in your documents";

} // namespace

int WordRow::height()
{
    // No word's text enters into this, so every row is equally tall, as the uniform item sizes of
    // WordRows need.
    return textSize({}, Fonts::callout()).grownBy(padding).height();
}

void WordRow::paint(QPainter& painter, Emphasis emphasis) const
{
    fillRounded(painter, frame, cornerRadius, Brand::paper());
    if (emphasis == Emphasis::focused)
        strokeRounded(painter, frame, cornerRadius, Brand::tint(), 2);
    else
        strokeRounded(painter, frame, cornerRadius,
                      emphasis == Emphasis::pointed ? withOpacity(Brand::teal(), 0.5) : Brand::hairline());

    if (onScreen)
        onScreen->paint(painter, onScreenFrame());

    QRect room = documentsRoom();
    const QRect swatch(room.left(), frame.top() + (frame.height() - swatchSide) / 2, swatchSide, swatchSide);
    fillRounded(painter, swatch, swatchRadius, color);
    strokeRounded(painter, swatch, swatchRadius, withOpacity(Qt::black, 0.10));
    room.setLeft(room.left() + swatchSide + spacing);

    if (total) {
        drawTextLine(painter, totalFrame(), QString::number(*total), Fonts::caption(), Brand::secondary());
        room.setRight(totalFrame().left() - spacing);
    }
    drawTextLine(painter, room, term, Fonts::callout(), Brand::primary());
}

QString WordRow::toolTipAt(QPoint position) const
{
    if (total && totalFrame().contains(position))
        return totalTitle;
    if (onScreen && onScreenFrame().contains(position))
        return onScreen->toolTip();
    return "Change the highlight color for “" + term + "”";
}

QString WordRow::description() const
{
    QStringList counts;
    if (total)
        counts += QString("%1: %2").arg(totalTitle).arg(*total);
    if (onScreen)
        counts += onScreen->description();
    return counts.join(", ");
}

QRect WordRow::documentsRoom() const
{
    // An on-screen count 30 wide moves the right edge in by 30 + 9 = 39.
    return (frame - padding).adjusted(0, 0, onScreen ? -(onScreen->size().width() + spacing) : 0, 0);
}

QRect WordRow::onScreenFrame() const
{
    // Reads onScreen unchecked, so callers test it first.
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignVCenter, onScreen->size(),
                               frame - padding);
}

QRect WordRow::totalFrame() const
{
    QRect room = documentsRoom();
    // QRect's right() is the last pixel inside, hence the + 1: with right() at 109 and a number 20
    // wide, left becomes 90 and the width is exactly 20. Needs total to be set.
    room.setLeft(room.right() + 1 - textSize(QString::number(*total), Fonts::caption()).width());
    return room;
}

} // namespace quorvel
