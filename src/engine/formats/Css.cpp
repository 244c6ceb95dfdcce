/*
 * Turns single CSS properties into settings of a text style or a paragraph style. apply() chooses
 * the setting by the property's name and leaves lengths, colours, font families and alignments to
 * helpers. Relative lengths build on the point size that the text style has at that moment, so a
 * font-size applied before a margin-bottom in "em" changes what the margin comes to.
 */
#include "engine/formats/Css.h"

#include <QRegularExpression>

#include <cmath>

namespace quorvel::Css {
namespace {

constexpr double rootPointSize = 12;

/// In points. `em` is the font size that relative lengths refer to.
std::optional<double> length(QStringView value, double em)
{
    // "rem" has to come before "em": "2rem" ends in both, and "em" would leave "2r", which is no
    // number.
    const std::pair<QStringView, double> units[]
        = {{u"pt", 1},  {u"px", 0.75},           {u"in", 72}, {u"cm", 72 / 2.54}, {u"mm", 72 / 25.4},
           {u"pc", 12}, {u"rem", rootPointSize}, {u"em", em}, {u"%", em / 100}};
    for (const auto& [unit, points] : units) {
        if (!value.endsWith(unit))
            continue;
        bool isNumber = false;
        const double result = value.chopped(unit.size()).toDouble(&isNumber) * points;
        // The first unit that fits decides, so "16px" gives 16 * 0.75 = 12 points, and "autopx"
        // gives nothing rather than trying further units.
        return isNumber && std::isfinite(result) ? std::optional(result) : std::nullopt;
    }
    return value == u"0" ? std::optional(0.0) : std::nullopt;
}

QColor color(const QString& value)
{
    static const QRegularExpression function(R"(^rgba?\(\s*(\d+)[,\s]+(\d+)[,\s]+(\d+))");
    if (const auto match = function.match(value); match.hasMatch())
        return qRgb(match.capturedView(1).toInt(), match.capturedView(2).toInt(),
                    match.capturedView(3).toInt());
    const QColor named = QColor::fromString(value);
    // The name "transparent" has an alpha of 0 and so gives an invalid colour, just as an unknown
    // name does.
    return named.alpha() == 255 ? named : QColor();
}

void applyFamily(const QString& families, TextStyle& text)
{
    text.family = families.section(',', 0, 0).remove('"').remove('\'').trimmed();
    text.pitch
        = families.contains("monospace") ? TextStyle::Pitch::monospaced : TextStyle::Pitch::proportional;
    // A generic name is no real family. It is cleared, while the pitch found above is kept.
    if (text.family == "monospace" || text.family == "sans-serif")
        text.family.clear();
}

Qt::Alignment alignment(QStringView value)
{
    if (value == u"center")
        return Qt::AlignHCenter;
    if (value == u"right" || value == u"end")
        return Qt::AlignRight;
    return value == u"justify" ? Qt::AlignJustify : Qt::AlignLeft;
}

} // namespace

void apply(QStringView property, const QString& value, TextStyle& text, ParagraphStyle& paragraph)
{
    constexpr int lightestBold = 600;
    // toInt() gives 0 for words, so "normal" is not bold, while "bolder" passes by its beginning.
    if (property == u"font-weight")
        text.bold = value.startsWith("bold") || value.toInt() >= lightestBold;
    else if (property == u"font-style")
        text.italic = value == "italic" || value == "oblique";
    else if (property == u"font-size")
        text.pointSize = length(value, text.pointSize).value_or(text.pointSize);
    else if (property == u"font-family")
        applyFamily(value, text);
    else if (property == u"color")
        text.color = color(value);
    else if (property == u"text-decoration")
        text.underline = value.contains("underline");
    else if (property == u"text-align")
        paragraph.alignment = alignment(value);
    else if (property == u"margin-bottom")
        paragraph.spaceAfter = length(value, text.pointSize).value_or(paragraph.spaceAfter);
}

} // namespace quorvel::Css
