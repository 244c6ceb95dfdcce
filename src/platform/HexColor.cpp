/*
 * Reads a colour leniently: number signs at either end are dropped, and text that does not parse
 * gives yellow.
 */
#include "platform/HexColor.h"

#include <charconv>
#include <optional>

namespace quorvel {
namespace {

constexpr QRgb highlighterYellow = 0xFFE14D;

std::optional<quint64> parseHexadecimal(QStringView text)
{
    const bool negative = text.startsWith('-');
    if (negative || text.startsWith('+'))
        text = text.mid(1);

    const QByteArray digits = text.toUtf8();
    quint64 value = 0;
    const auto [end, error] = std::from_chars(digits.cbegin(), digits.cend(), value, 16);
    // Empty text, trailing characters and values beyond 64 bits fail. A minus sign passes only
    // before zero.
    if (error != std::errc() || end != digits.cend() || (negative && value != 0))
        return std::nullopt;
    return value;
}

} // namespace

QColor colorFromHex(QStringView text)
{
    while (text.startsWith('#'))
        text = text.mid(1);
    while (text.endsWith('#'))
        text.chop(1);
    // Only the low 24 bits count: "12345678" gives the colour 345678, opaque.
    return QColor::fromRgb(static_cast<QRgb>(parseHexadecimal(text).value_or(highlighterYellow)));
}

} // namespace quorvel
