/*
 * Maps each highlight style to its stored name and back, and paints the small sample that menus
 * show. A name is read back by comparing it with the names of the listed styles, so there is one
 * table of names to keep. The sample comes from the painter's own routine with a fixed seed, so
 * its wobbles repeat.
 */
#include "copies/HighlightStyle.h"

#include "copies/HighlightPainter.h"
#include "copies/ImageCanvas.h"

#include <QFont>

namespace quorvel {

namespace {

constexpr QSizeF previewSize(40, 16);
constexpr QRectF previewMatch(9, 3, 22, 10);
constexpr quint64 previewSeed = 7;
constexpr double previewFontSize = 9;

} // namespace

QString rawValue(HighlightStyle style)
{
    switch (style) {
    case HighlightStyle::rectangle:
        return "rectangle";
    case HighlightStyle::rounded:
        return "rounded";
    case HighlightStyle::pill:
        return "pill";
    case HighlightStyle::marker:
        return "marker";
    }
    Q_UNREACHABLE();
}

std::optional<HighlightStyle> highlightStyleFromRawValue(const QString& text)
{
    // A style missing from this list would still get a name, but could not be read back.
    for (const HighlightStyle style : allHighlightStyles) {
        if (rawValue(style) == text)
            return style;
    }
    return std::nullopt;
}

QPixmap preview(HighlightStyle style, const QColor& color, double devicePixelRatio)
{
    ImageCanvas canvas(previewSize, devicePixelRatio);
    SeededRandom random(previewSeed);
    HighlightPainter::paint(canvas, previewMatch, style, color, random);

    QFont font;
    font.setPointSizeF(previewFontSize);
    font.setWeight(QFont::Medium);
    const QPainterPath text = HighlightPainter::glyphPath("Abc", font);
    // Centres by the outlines' box, since the path itself starts on the baseline.
    canvas.fill(text.translated(previewMatch.center() - text.boundingRect().center()), Qt::black);
    return QPixmap::fromImage(canvas.image());
}

} // namespace quorvel
