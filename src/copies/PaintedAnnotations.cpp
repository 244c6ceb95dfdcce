/*
 * Draws the paint of a match and the bubble with its number. bounds() tells how much room a
 * drawing needs before draw() fills it, so a change to the shapes may need a change to the
 * margins. Each draw() starts its own generator from the seed and wraps its blend modes in save
 * and restore.
 */
#include "copies/PaintedAnnotations.h"

#include "copies/HighlightPainter.h"

namespace quorvel {

namespace {

constexpr double rimWidth = 0.6;

QColor bubbleColor(const QColor& ink)
{
    constexpr float kept = 1 - 0.22F;
    return QColor::fromRgbF(ink.redF() * kept, ink.greenF() * kept, ink.blueF() * kept);
}

} // namespace

QRectF PaintedHighlight::bounds() const
{
    QRectF all;
    double tallest = 0;
    for (const QRectF& rect : rects) {
        all |= rect;
        tallest = std::max(tallest, rect.height());
    }
    // The tallest line sets the margins for the whole match: at a height of 10 they are 6.5
    // sideways and 6 up and down.
    const double sideways = 0.45 * tallest + 2;
    const double vertical = 0.4 * tallest + 2;
    return all.adjusted(-sideways, -vertical, sideways, vertical);
}

void PaintedHighlight::draw(Canvas& canvas) const
{
    // One generator serves the lines in turn, so they differ from each other, and reordering them
    // changes the picture.
    SeededRandom random(seed);
    canvas.save();
    canvas.setBlendMode(Canvas::BlendMode::multiply);
    for (const QRectF& rect : rects) {
        if (!rect.isEmpty())
            HighlightPainter::paint(canvas, rect, style, ink, random);
    }
    canvas.restore();
}

QRectF PaintedTag::bounds() const
{
    return HighlightPainter::tagBox(number, anchor, pageBox).adjusted(-1, -1, 1, 1);
}

void PaintedTag::draw(Canvas& canvas) const
{
    // The complement, or the bubble would repeat the wobbles of its highlight.
    SeededRandom random(~seed);
    const QRectF box = HighlightPainter::tagBox(number, anchor, pageBox);
    const double inset = style == HighlightStyle::rectangle ? 1 : 0.18 * box.height();
    const QPainterPath bubble = HighlightPainter::shape(box.adjusted(inset, 1, -inset, -1), style, random);
    const QRectF digits = HighlightPainter::tagDigitsBounds(number, anchor);

    canvas.save();
    canvas.setBlendMode(Canvas::BlendMode::multiply);
    canvas.fill(bubble, bubbleColor(ink));
    // Multiplied white would leave the page unchanged, so the rim needs normal blending.
    canvas.setBlendMode(Canvas::BlendMode::normal);
    canvas.stroke(bubble, Qt::white, rimWidth);
    const QTransform centred = QTransform::fromTranslate(box.center().x() - digits.center().x(),
                                                         box.center().y() - digits.center().y());
    // The product applies `placing` first, then the shift that centres the digits in the box.
    for (const auto& [figure, placing] : HighlightPainter::tagFigures(number, anchor))
        canvas.fillFigure(figure, placing * centred, Qt::black);
    canvas.restore();
}

} // namespace quorvel
