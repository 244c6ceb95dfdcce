/*
 * Measures and paints three kinds of small label on a rounded fill. Each kind has one font helper,
 * used for its size and its painting alike, so a changed font affects both. TermChip can also
 * measure a whole list in one pass, at the price of slightly generous widths.
 */
#include "theme/Badges.h"

#include "theme/Fonts.h"
#include "theme/Shapes.h"

#include <QFontMetricsF>

#include <array>

namespace quorvel {

namespace {

constexpr QMargins capsulePadding(8, 3, 8, 3);
constexpr QMargins tagPadding(5, 2, 5, 2);

QFont pillFont()
{
    return Fonts::caption(QFont::DemiBold);
}

QFont chipFont()
{
    return Fonts::callout(QFont::Medium);
}

QFont tagFont()
{
    return Fonts::tracked(Fonts::system(9, QFont::ExtraBold), 0.5);
}

/// Below the combining marks, every character is a glyph of its own, so that a text's width is nearly the sum
/// of its characters' widths: kerning takes off a little, and rarely adds a fraction of a pixel.
constexpr char16_t firstComplexCharacter = 0x0300;
constexpr qreal kerningAllowance = 1;

} // namespace

QSize CountPill::size() const
{
    return textSize(text, pillFont()).grownBy(capsulePadding);
}

void CountPill::paint(QPainter& painter, const QRectF& rect) const
{
    fillRounded(painter, rect, capsuleRadius, Brand::deepTeal());
    drawTextLine(painter, rect, text, pillFont(), Qt::white, Qt::AlignHCenter);
}

QSize TermChip::size() const
{
    return textSize(text, chipFont()).grownBy(capsulePadding);
}

QList<QSize> TermChip::sizes(const QStringList& texts)
{
    const QFontMetricsF metrics(chipFont());
    // Widths found so far in this call, indexed by UTF-16 code; -1 marks a character not yet
    // measured. The test against firstComplexCharacter must come before the lookup, as it also
    // keeps the index inside the array.
    std::array<qreal, firstComplexCharacter> advances;
    advances.fill(-1);
    const auto widthOf = [&](const QString& word) {
        // Three characters of 7 pixels give 1 + 21 = 22, and the padding makes that chip 38 wide.
        qreal sum = kerningAllowance;
        for (const QChar character : word) {
            const char16_t code = character.unicode();
            // One such character sends the whole word to the exact measurement. Surrogates lie
            // above the limit too, so emoji take this path.
            if (code >= firstComplexCharacter)
                return metrics.horizontalAdvance(word);
            if (advances[code] < 0)
                advances[code] = metrics.horizontalAdvance(character);
            sum += advances[code];
        }
        return sum;
    };

    QList<QSize> sizes;
    sizes.reserve(texts.size());
    for (const QString& text : texts)
        sizes.append(QSize(qCeil(widthOf(text)), qCeil(metrics.height())).grownBy(capsulePadding));
    return sizes;
}

void TermChip::paint(QPainter& painter, const QRectF& rect) const
{
    const QColor secondary = Brand::secondary();
    fillRounded(painter, rect, capsuleRadius, muted ? withOpacity(secondary, 0.12) : color);
    if (muted)
        strokeRounded(painter, rect, capsuleRadius, withOpacity(secondary, 0.25), 1, {3, 2});
    // The padding is taken off so that a shortened text stays clear of the round ends.
    drawTextLine(painter, rect - capsulePadding, text, chipFont(),
                 muted ? secondary : withOpacity(Qt::black, 0.85), Qt::AlignHCenter);
}

QSize AccuracyTag::size() const
{
    return textSize(text, tagFont()).grownBy(tagPadding);
}

void AccuracyTag::paint(QPainter& painter, const QRectF& rect) const
{
    fillRounded(painter, rect, 4, Brand::teal());
    drawTextLine(painter, rect, text, tagFont(), Qt::white, Qt::AlignHCenter);
}

} // namespace quorvel
