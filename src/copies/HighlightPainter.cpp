/*
 * Builds and paints the shapes of highlights, and places the numbers of their tags. paint gets an
 * outline from shape and fills it; for the marker style it makes a second one with markerShape and
 * leaves both to paintMarker, which adds streaks. Tags are measured and drawn from the same cached
 * digits through placeDigits, so tagBox, tagDigitsBounds and tagFigures agree with each other. y
 * grows upwards here, so a rectangle's bottom() is its upper edge. Random numbers are drawn in a
 * fixed order, and another order would give another picture.
 */
#include "copies/HighlightPainter.h"

#include <QFontMetricsF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace quorvel::HighlightPainter {

namespace {

constexpr double plainAlpha = 0.85;
constexpr double firstPassAlpha = 0.55;
constexpr double laterPassAlpha = 0.4;
constexpr double secondPassTrim = 0.12;
constexpr int streakCount = 4;
/// A damaged page can claim a match to be miles wide.
constexpr double maxMarkerSegments = 1000;
/// Qt rounds a font to whole pixels, so outlines are taken large and then shrunk.
constexpr int outlineSize = 1000;

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

QFont atOutlineSize(QFont font)
{
    // This drops the font's point size, so callers have to read it from their own copy.
    font.setPixelSize(outlineSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double tagFontSize(const QRectF& anchor)
{
    // An anchor 12 high gives 5.04; one of 20 is held at 6.5, and one of 10 raised to 4.5.
    return std::clamp(0.42 * anchor.height(), 4.5, 6.5);
}

/// The digits 0 to 9 of the bold system font, one point in size.
struct Figures {
    Figures()
    {
        QFont font;
        font.setPointSizeF(1);
        font.setBold(true);
        for (int digit = 0; digit < 10; ++digit) {
            const QString text = QString::number(digit);
            outlines.append(Figure(glyphPath(text, font)));
            bounds.append(outlines.last().outline().boundingRect());
            advances.append(QFontMetricsF(atOutlineSize(font)).horizontalAdvance(text) / outlineSize);
        }
    }

    QList<Figure> outlines;
    QList<QRectF> bounds;
    QList<double> advances;
};

const Figures& figures()
{
    // Setting each of many thousand numbers anew would take longer than all the rest of a copy.
    static const Figures figures;
    return figures;
}

/// How each digit of a number is placed in its tag, from the origin on the baseline.
template <typename Use>
void placeDigits(int number, const QRectF& anchor, Use use)
{
    const double size = tagFontSize(anchor);
    double x = 0;
    // Each digit is scaled up from size 1 and moved to where the advance of the one before it
    // ended. A minus sign has no digit value, so the number must not be negative.
    for (const QChar digit : QString::number(number)) {
        use(digit.digitValue(), QTransform(size, 0, 0, size, x, 0));
        x += figures().advances.at(digit.digitValue()) * size;
    }
}

} // namespace

QPainterPath shape(const QRectF& rect, HighlightStyle style, SeededRandom& random)
{
    const auto grownSidewaysBy = [&rect](double margin) {
        const double verticalMargin = std::max(0.06 * rect.height(), 1.0);
        return rect.adjusted(-margin, -verticalMargin, margin, verticalMargin);
    };

    QPainterPath outline;
    switch (style) {
    case HighlightStyle::rectangle:
        outline.addRect(rect.adjusted(-1, -1, 1, 1));
        break;
    case HighlightStyle::rounded: {
        const QRectF box = grownSidewaysBy(std::max(0.14 * rect.height(), 1.5));
        // Half the width at most, or the corners of a narrow box would overlap.
        const double radius = std::min({0.5 * box.width(), 0.28 * box.height(), 5.0});
        outline.addRoundedRect(box, radius, radius);
        break;
    }
    case HighlightStyle::pill: {
        const QRectF box = grownSidewaysBy(0.2 * rect.height());
        const double radius = 0.5 * std::min(box.width(), box.height());
        outline.addRoundedRect(box, radius, radius);
        break;
    }
    case HighlightStyle::marker:
        outline = markerShape(rect, random, 0, 0);
        break;
    }
    return outline;
}

QPainterPath markerShape(const QRectF& rect, SeededRandom& random, double lift, double trim)
{
    const double height = rect.height();
    // One draw to a statement, since the operands of an expression are evaluated in no fixed order.
    double left = rect.left() - random.uniform(0.15, 0.4) * height;
    left += rect.width() * trim * random.uniform(0.3, 1);
    double right = rect.right() + random.uniform(0.15, 0.4) * height;
    right -= rect.width() * trim * random.uniform(0.3, 1);
    const double lower = rect.y() - 0.04 * height + lift;
    const double upper = rect.y() + height + 0.02 * height + lift;
    const double tilt = height * random.uniform(-0.06, 0.06);

    // Clamped before the cast, since a double too large for an int has no defined conversion. A
    // span of 100 at height 12 gives 100 / 8.4, so 11 segments.
    const double span = right - left;
    const auto segments
        = static_cast<int>(std::clamp(span / std::max(4.0, 0.7 * height), 2.0, maxMarkerSegments));
    const double jitter = 0.06 * height;
    const double slant = 0.3 * height;

    QList<QPointF> lowerEdge;
    QList<QPointF> upperEdge;
    // The lower edge runs left to right and, by prepending, the upper one right to left, so that
    // joined they go round the shape once. The lower one lies 0.3 heights farther right, which
    // slants both ends.
    for (int index = 0; index <= segments; ++index) {
        const double along = static_cast<double>(index) / segments;
        const double x = left + (span - slant) * along;
        lowerEdge.append({x + slant, lower + along * tilt + random.uniform(-jitter, jitter)});
        upperEdge.prepend({x, upper + along * tilt + random.uniform(-jitter, jitter)});
    }

    QPainterPath outline;
    smooth(outline, lowerEdge, Start::newOutline);
    smooth(outline, upperEdge, Start::joined);
    outline.closeSubpath();
    return outline;
}

void smooth(QPainterPath& path, const QList<QPointF>& points, Start start)
{
    if (points.isEmpty())
        return;
    if (start == Start::newOutline)
        path.moveTo(points.first());
    else
        path.lineTo(points.first());
    // Each point is only the control point of a curve that ends halfway to the next one, so the
    // pieces meet without a corner, and the edge passes near the inner points, not through them.
    for (qsizetype index = 1; index < points.size(); ++index)
        path.quadTo(points[index - 1], (points[index - 1] + points[index]) / 2);
    path.lineTo(points.last());
}

void paint(Canvas& canvas, const QRectF& rect, HighlightStyle style, const QColor& color,
           SeededRandom& random)
{
    const QPainterPath outline = shape(rect, style, random);
    if (style != HighlightStyle::marker) {
        canvas.fill(outline, withAlpha(color, plainAlpha));
        return;
    }
    const double lift = rect.height() * random.uniform(-0.08, 0.08);
    const QPainterPath secondPass = markerShape(rect, random, lift, secondPassTrim);
    paintMarker(canvas, {outline, secondPass}, color, random);
}

void paintMarker(Canvas& canvas, const QList<QPainterPath>& outlines, const QColor& color,
                 SeededRandom& random)
{
    if (outlines.isEmpty())
        return;
    canvas.fill(outlines.first(), withAlpha(color, firstPassAlpha));
    for (const QPainterPath& outline : outlines.sliced(1))
        canvas.fill(outline, withAlpha(color, laterPassAlpha));

    // The clip holds the streaks inside the first outline, and restore lifts it again for whatever
    // is painted next.
    canvas.save();
    canvas.clip(outlines.first());
    const QRectF box = outlines.first().boundingRect();
    for (int index = 0; index < streakCount; ++index) {
        const double thickness = std::max(box.height() * random.uniform(0.05, 0.14), 0.4);
        const double y = box.y() + (box.height() - thickness) * random.uniform(0.05, 0.95);
        // Each end is drawn in by a quarter of the width at most, so a streak spans at least half
        // of the box.
        const double left = box.left() + box.width() * random.uniform(0, 0.25);
        const double right = box.right() - box.width() * random.uniform(0, 0.25);
        QPainterPath streak;
        streak.addRect(left, y, std::max(right - left, 0.0), thickness);
        canvas.fill(streak, withAlpha(color, random.uniform(0.2, 0.35)));
    }
    canvas.restore();
}

QPainterPath glyphPath(const QString& text, const QFont& font)
{
    QPainterPath outlines;
    outlines.addText(0, 0, atOutlineSize(font), text);
    // Read from the given font, which must therefore have its size in points; one set in pixels
    // reports -1. The minus sign below turns Qt's downward y upwards.
    const double scale = font.pointSizeF() / outlineSize;
    return QTransform::fromScale(scale, -scale).map(outlines);
}

QList<PlacedFigure> tagFigures(int number, const QRectF& anchor)
{
    QList<PlacedFigure> placed;
    placeDigits(number, anchor, [&placed](int digit, const QTransform& placing) {
        placed.append({figures().outlines.at(digit), placing});
    });
    return placed;
}

QRectF tagDigitsBounds(int number, const QRectF& anchor)
{
    QRectF bounds;
    placeDigits(number, anchor, [&bounds](int digit, const QTransform& placing) {
        bounds |= placing.mapRect(figures().bounds.at(digit));
    });
    return bounds;
}

QRectF tagBox(int number, const QRectF& anchor, const QRectF& pageBox)
{
    const double fontSize = tagFontSize(anchor);
    const double height = std::ceil(1.35 * fontSize);
    // Font size 5 makes a tag 7 high, and the width never falls below the height, even for a
    // single narrow digit.
    const double width = std::ceil(0.8 * fontSize + tagDigitsBounds(number, anchor).width());
    // The tag stands on the anchor's upper edge, overlapping it slightly, but is pushed down where
    // it would leave the page at the top.
    const double y = std::min(pageBox.bottom() - height, anchor.bottom() - 0.06 * anchor.height());
    return {anchor.left() - 1, y, std::max(width, height), height};
}

} // namespace quorvel::HighlightPainter
