/*
 * Turns RTF control words into changes of a group's formatting state. Each of the two methods
 * compares one token with its own words, alters the matching fields and returns true, or returns
 * false with the state untouched. They share no words, so a caller may ask them in either order.
 */
#include "engine/formats/RtfState.h"

#include "engine/formats/ListLabels.h"
#include "engine/formats/WordText.h"

#include <map>
#include <set>

namespace quorvel::Rtf {

bool State::applyCharacterFormat(const Token& token, const QList<QColor>& colors)
{
    static const std::set<std::string_view> underlines{"ul",   "uld", "uldash", "uldb",
                                                       "ulth", "ulw", "ulwave"};
    const std::string_view word = token.text;
    const int value = token.parameter.value_or(1);
    if (word == "plain") {
        text = State().text;
        font.reset();
        hidden = deleted = false;
    } else if (word == "f") {
        font = value;
    } else if (word == "fs") {
        // The parameter counts half points, so \fs24 gives 12. Values below 2, and a missing
        // parameter, which reads as 1, give the default size.
        text.pointSize = value > 1 ? value / 2.0 : defaultPointSize;
    } else if (word == "b") {
        text.bold = value;
    } else if (word == "i") {
        text.italic = value;
    } else if (underlines.contains(word) || word == "ulnone") {
        text.underline = value && word != "ulnone";
    } else if (word == "cf") {
        // An index outside the table yields an invalid QColor, just like an entry without
        // components.
        text.color = colors.value(value);
    } else if (word == "v") {
        hidden = value;
    } else if (word == "deleted" || word == "mvf") {
        deleted = value;
    } else if (word == "uc") {
        fallbackLength = std::max(value, 0);
    } else {
        return false;
    }
    return true;
}

bool State::applyParagraphFormat(const Token& token)
{
    static const std::map<std::string_view, Qt::Alignment> alignments{
        {"ql", Qt::AlignLeft}, {"qc", Qt::AlignHCenter}, {"qr", Qt::AlignRight}, {"qj", Qt::AlignJustify}};
    const std::string_view word = token.text;
    if (word == "pard") {
        paragraph = {};
        inTable = false;
    } else if (alignments.contains(word)) {
        paragraph.alignment = alignments.at(word);
    } else if (word == "sa") {
        paragraph.spaceAfter = token.parameter.value_or(0) / twipsPerPoint;
    } else if (word == "ilvl") {
        // Levels are stored from 1: \ilvl0 becomes 1, and too large a parameter ends at
        // listLevelCount.
        paragraph.listLevel = qBound(0, token.parameter.value_or(0), listLevelCount - 1) + 1;
    } else if (word == "intbl") {
        inTable = true;
    } else {
        return false;
    }
    return true;
}

} // namespace quorvel::Rtf
