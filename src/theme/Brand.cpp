/*
 * Computes the palette from one shared flag, darkInEffect. Colours that differ between the
 * appearances read it at the call, through dynamic() or isDark(), so a colour obtained before
 * setDark() keeps the old appearance. Nothing here repaints.
 */
#include "theme/Brand.h"

#include <cmath>

namespace quorvel {

QColor withOpacity(QColor color, double opacity)
{
    // Multiplies instead of replacing: a colour at 0.5 taken with 0.5 ends at 0.25.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QColor blend(const QColor& from, const QColor& to, double share)
{
    const auto between
        = [share](float start, float end) { return std::lerp(start, end, static_cast<float>(share)); };
    // Alpha is mixed along with the channels. A share of 0 gives `from` and 1 gives `to`;
    // std::lerp extrapolates outside that range.
    return QColor::fromRgbF(between(from.redF(), to.redF()), between(from.greenF(), to.greenF()),
                            between(from.blueF(), to.blueF()), between(from.alphaF(), to.alphaF()));
}

namespace Brand {

namespace {

bool darkInEffect = false;

QColor dynamic(const QColor& light, const QColor& dark)
{
    return isDark() ? dark : light;
}

QColor ink(double opacity)
{
    // Black on light and white on dark, so one opacity serves both appearances.
    return withOpacity(dynamic(Qt::black, Qt::white), opacity);
}

} // namespace

bool isDark()
{
    return darkInEffect;
}

void setDark(bool dark)
{
    darkInEffect = dark;
}

QColor teal()
{
    return 0x1EA7B5;
}

QColor deepTeal()
{
    return 0x13687A;
}

QLinearGradient gradient(const QRectF& filled)
{
    // The colours run between the corners of `filled`, so it must be the rectangle being painted,
    // in the painter's coordinates.
    QLinearGradient gradient(filled.topLeft(), filled.bottomRight());
    gradient.setStops({{0, teal()}, {1, deepTeal()}});
    return gradient;
}

QColor tint()
{
    return dynamic(deepTeal(), teal());
}

QColor onTint()
{
    // Paired with tint(): white over the deep teal, near-black over the lighter one. Change them
    // together.
    return dynamic(Qt::white, 0x0B2A30);
}

QColor cream()
{
    return dynamic(0xFFFDF7, 0x1F1D1A);
}

QColor sidebar()
{
    return dynamic(0xE4F5F7, 0x151C1E);
}

QColor paper()
{
    return dynamic(0xFFFFFC, 0x282522);
}

QColor cardShadow()
{
    return dynamic(withOpacity(0x5C4A1E, 0.10), withOpacity(Qt::black, 0.35));
}

QColor wash()
{
    return withOpacity(teal(), isDark() ? 0.14 : 0.12);
}

QColor rowSelected()
{
    return dynamic(0xFFF5CC, 0x3A3524);
}

QColor rowHover()
{
    return withOpacity(deepTeal(), isDark() ? 0.12 : 0.05);
}

QColor hairline()
{
    return dynamic(withOpacity(deepTeal(), 0.12), withOpacity(Qt::white, 0.10));
}

QColor primary()
{
    return ink(0.86);
}

QColor secondary()
{
    return ink(0.58);
}

QColor tertiary()
{
    return ink(0.34);
}

QColor separator()
{
    return ink(0.10);
}

QColor control()
{
    return dynamic(Qt::white, 0x35322E);
}

QColor outline()
{
    return ink(0.16);
}

QColor orange()
{
    return dynamic(0xD97400, 0xFF9F0A);
}

QColor red()
{
    return dynamic(0xD0342C, 0xFF6259);
}

} // namespace Brand

} // namespace quorvel
