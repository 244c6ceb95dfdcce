#include "theme/Badges.h"

#include "theme/Fonts.h"
#include "theme/Shapes.h"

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

void TermChip::paint(QPainter& painter, const QRectF& rect) const
{
    const QColor secondary = Brand::secondary();
    fillRounded(painter, rect, capsuleRadius, muted ? withOpacity(secondary, 0.12) : color);
    if (muted)
        strokeRounded(painter, rect, capsuleRadius, withOpacity(secondary, 0.25), 1, {3, 2});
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
