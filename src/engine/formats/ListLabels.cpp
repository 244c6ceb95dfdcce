/*
 * Produces the labels of numbered and bulleted list items. WordLists finds the list, applies a
 * pending restart and passes on to the counter of its definition, which advances the level and
 * fills the pattern through formatNumber. The counters carry state, so labels must be requested
 * once per item, in document order.
 */
#include "engine/formats/ListLabels.h"

namespace quorvel {
namespace {

QString roman(qint64 number)
{
    constexpr std::pair<int, const char*> numerals[]
        = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
           {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString text;
    // The values fall and include the pairs such as "cm", so taking the largest that fits is
    // enough: 1994 gives m, cm, xc, iv.
    for (const auto& [value, numeral] : numerals) {
        for (; number >= value; number -= value)
            text += numeral;
    }
    return text;
}

/// a to z, then aa, bb and so on.
QString letters(qint64 number)
{
    // 26 gives one "z"; 27 gives 26 / 26 + 1 = 2 times "a". The number must be at least 1.
    return QString((number - 1) / 26 + 1, QChar(int('a' + (number - 1) % 26)));
}

const char* ordinalSuffix(qint64 number)
{
    constexpr const char* suffixes[] = {"th", "st", "nd", "rd"};
    // 11 to 13 and 112 have the tens digit 1 and take "th", while 22 takes "nd". The test for more
    // than 3 also keeps the index in range.
    return number % 100 / 10 == 1 || number % 10 > 3 ? "th" : suffixes[number % 10];
}

} // namespace

NumberFormat numberFormatStartingWith(QStringView first)
{
    using enum NumberFormat;
    if (first.isEmpty())
        return none;
    return first == u"a" ? lowerLetter
        : first == u"A"  ? upperLetter
        : first == u"i"  ? lowerRoman
        : first == u"I"  ? upperRoman
                         : decimal;
}

QString formatNumber(qint64 number, NumberFormat format)
{
    using enum NumberFormat;
    constexpr int largestSpelled = 3999;
    if (format == none || format == bullet)
        return {};
    // Zero, negative and very large numbers have no sensible spelling here and appear as digits.
    if (format == decimal || number < 1 || number > largestSpelled)
        return QString::number(number);
    if (format == ordinal)
        return QString::number(number) + ordinalSuffix(number);
    const QString text = format == lowerRoman || format == upperRoman ? roman(number) : letters(number);
    return format == upperRoman || format == upperLetter ? text.toUpper() : text;
}

QString ListCounter::next(const ListLevels& levels, int level)
{
    // Levels skipped on the way down count as begun, so after a first item labelled 1.1 the next
    // outer item is 2.
    for (int outer = 0; outer < level; ++outer)
        m_numbers[outer] = m_numbers[outer].value_or(levels[outer].start);
    m_numbers[level] = m_numbers[level] ? *m_numbers[level] + 1 : levels[level].start;
    // Deeper levels start afresh beneath the new item: 1.1, 1.2, 2, 2.1.
    std::fill(m_numbers.begin() + level + 1, m_numbers.end(), std::nullopt);

    const QString& pattern = levels[level].pattern;
    if (levels[level].format == NumberFormat::bullet) {
        // Many bullets are letters or private codes that only look right in their own font.
        const bool needsItsFont = pattern.size() == 1
            && (pattern[0].isLetter() || pattern[0].category() == QChar::Other_PrivateUse);
        return needsItsFont ? "•" : pattern;
    }
    QString label;
    for (const QChar character : pattern) {
        // With the numbers 2 and 3, the pattern U+0000, ".", U+0001 becomes "2.3". A tab is U+0009
        // and stays as it is.
        if (const int shown = character.unicode(); shown < listLevelCount)
            label += formatNumber(m_numbers[shown].value_or(levels[shown].start), levels[shown].format);
        else
            label += character;
    }
    return label;
}

QString WordLists::nextLabel(int id, int level)
{
    const auto list = m_lists.find(id);
    if (list == m_lists.end() || level < 0 || level >= listLevelCount)
        return {};
    ListCounter& counter = m_counters[list->definition];
    // The exchange empties the restart, so later items of this list count on. It must reach the
    // counter before next does.
    if (const auto number = std::exchange(list->restarts[level], std::nullopt))
        counter.restart(level, *number);
    return counter.next(list->levels, level);
}

} // namespace quorvel
