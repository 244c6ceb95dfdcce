#include "platform/pdf/LogicalOrder.h"

#include <QString>

#include <unicode/ubidi.h>

#include <algorithm>

namespace quorvel {
namespace {

constexpr char32_t firstRightToLeftBlock = 0x590;

bool isLeftToRight(char32_t code)
{
    return QChar::direction(code) == QChar::DirL;
}

bool isRightToLeftAsAWhole(qsizetype rightToLeft, qsizetype leftToRight)
{
    return rightToLeft > 0 && rightToLeft >= leftToRight;
}

/// One UTF-16 unit for each character, to be ordered in its place, so that no surrogate pair gets reversed.
std::u16string standInsFor(const QList<PlacedCharacter>& line)
{
    std::u16string units;
    bool followsLatin = false;
    for (const auto& [code, box] : line) {
        // A number to the right of a Latin word could have been typed before it, but is mostly its version.
        if (isLeftToRight(code) || (followsLatin && QChar::direction(code) == QChar::DirEN)) {
            units += u'a';
            followsLatin = true;
        } else if (!QChar::requiresSurrogates(code)) {
            units += char16_t(code);
        } else {
            units += isRightToLeft(code) ? u'א' : u'*';
        }
        followsLatin = followsLatin && !isRightToLeft(code);
    }
    return units;
}

} // namespace

bool isRightToLeft(char32_t code)
{
    return code >= firstRightToLeftBlock
        && (QChar::direction(code) == QChar::DirR || QChar::direction(code) == QChar::DirAL);
}

bool readsRightToLeft(QStringView line)
{
    qsizetype rightToLeft = 0;
    qsizetype leftToRight = 0;
    for (const char32_t code : line.toUcs4()) {
        rightToLeft += isRightToLeft(code);
        leftToRight += isLeftToRight(code);
    }
    return isRightToLeftAsAWhole(rightToLeft, leftToRight);
}

void putInLogicalOrder(QList<PlacedCharacter>& line)
{
    const auto rightToLeft = std::ranges::count_if(line, isRightToLeft, &PlacedCharacter::code);
    if (rightToLeft == 0)
        return;
    const auto leftToRight = std::ranges::count_if(line, isLeftToRight, &PlacedCharacter::code);

    const std::u16string units = standInsFor(line);

    const icu::LocalUBiDiPointer algorithm(ubidi_open());
    UErrorCode status = U_ZERO_ERROR;
    QList<int32_t> order(line.size());
    ubidi_setReorderingMode(algorithm.getAlias(), UBIDI_REORDER_INVERSE_LIKE_DIRECT);
    ubidi_setPara(algorithm.getAlias(), units.data(), int32_t(units.size()),
                  isRightToLeftAsAWhole(rightToLeft, leftToRight) ? UBIDI_RTL : UBIDI_LTR, nullptr, &status);
    ubidi_getVisualMap(algorithm.getAlias(), order.data(), &status);
    if (U_FAILURE(status))
        return;

    const QList<PlacedCharacter> shown = std::exchange(line, {});
    for (const int32_t index : order)
        line += shown[index];
}

} // namespace quorvel
