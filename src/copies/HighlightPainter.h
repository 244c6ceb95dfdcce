#pragma once

#include "copies/HighlightStyle.h"
#include "copies/SeededRandom.h"
#include "platform/Canvas.h"

/// The shapes and the paint of highlights. Lengths are points and y points up, so a rectangle's top() is its
/// lower edge on paper. All randomness comes from the generator passed in, and the order of the draws from it
/// is part of the look.
namespace quorvel::HighlightPainter {

/// Whether a list of points begins an outline or carries one on.
enum class Start { newOutline, joined };

/// The closed outline around one line of a match.
QPainterPath shape(const QRectF& rect, HighlightStyle style, SeededRandom& random);
/// One pass of a marker pen: raised by `lift`, and shortened at each end by up to `trim` of the width.
QPainterPath markerShape(const QRectF& rect, SeededRandom& random, double lift, double trim);
/// Appends a curve that rounds off the corners between the points.
void smooth(QPainterPath& path, const QList<QPointF>& points, Start start);

/// Paints one line of a match in the canvas's blend mode.
void paint(Canvas& canvas, const QRectF& rect, HighlightStyle style, const QColor& color,
           SeededRandom& random);
/// Inks the passes of a marker pen, and streaks along the first.
void paintMarker(Canvas& canvas, const QList<QPainterPath>& outlines, const QColor& color,
                 SeededRandom& random);

/// The outlines of a line of text that starts at the origin, on its baseline.
QPainterPath glyphPath(const QString& text, const QFont& font);
/// A digit one point in size, and how it is set in a tag.
struct PlacedFigure {
    Figure figure;
    QTransform placing;
};
/// The digits of the tag above `anchor`, on a baseline that starts at the origin.
QList<PlacedFigure> tagFigures(int number, const QRectF& anchor);
/// The box around the outlines of those digits.
QRectF tagDigitsBounds(int number, const QRectF& anchor);
/// Where a count's tag sits: on the upper edge of `anchor`, but never above the page.
QRectF tagBox(int number, const QRectF& anchor, const QRectF& pageBox);

} // namespace quorvel::HighlightPainter
