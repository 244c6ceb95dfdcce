/*
 * Builds the interface fonts. system() and monospaced() take a desktop font and pass it through
 * sized(), which sets size, weight and hinting; the named sizes are system() at 17 down to 10
 * pixels.
 */
#include "theme/Fonts.h"

#include <QFontDatabase>

namespace quorvel::Fonts {

namespace {

QFont sized(QFont font, int size, QFont::Weight weight)
{
    // Pixels rather than points, so the desktop's own font size and the screen's DPI don't enter.
    font.setPixelSize(size);
    font.setStyleName({}); // a style name would override the weight
    font.setWeight(weight);
    // Full hinting snaps letters to whole pixels, which spaces small text unevenly.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace

QFont system(int size, QFont::Weight weight)
{
    return sized(QFontDatabase::systemFont(QFontDatabase::GeneralFont), size, weight);
}

QFont monospaced(int size, QFont::Weight weight)
{
    return sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), size, weight);
}

QFont title2(QFont::Weight weight)
{
    return system(17, weight);
}

QFont title3(QFont::Weight weight)
{
    return system(15, weight);
}

QFont headline()
{
    return body(QFont::Bold);
}

QFont body(QFont::Weight weight)
{
    return system(13, weight);
}

QFont callout(QFont::Weight weight)
{
    return system(12, weight);
}

QFont subheadline(QFont::Weight weight)
{
    return system(11, weight);
}

QFont caption(QFont::Weight weight)
{
    return system(10, weight);
}

QFont tracked(QFont font, double tracking)
{
    // Absolute spacing is in pixels; as a percentage, 0.5 would squeeze the letters to almost
    // nothing.
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

} // namespace quorvel::Fonts
