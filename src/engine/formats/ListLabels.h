#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <optional>

namespace quorvel {

enum class NumberFormat { none, bullet, decimal, ordinal, lowerLetter, upperLetter, lowerRoman, upperRoman };

/// The format whose first number is `first`, as in "a" or "I". None for the empty text.
NumberFormat numberFormatStartingWith(QStringView first);
QString formatNumber(qint64 number, NumberFormat format);

struct ListLevel {
    NumberFormat format = NumberFormat::bullet;
    /// The label, in which the characters U+0000 to U+0008 stand for the numbers of the nine levels.
    QString pattern;
    int start = 1;
};

inline constexpr int listLevelCount = 9;
using ListLevels = std::array<ListLevel, listLevelCount>;

/// Counts the items of one list.
class ListCounter {
public:
    /// The label of the next item at `level`, which is from 0 to 8.
    QString next(const ListLevels& levels, int level);
    /// Makes `number` the next one at that level.
    void restart(int level, int number) { m_numbers[level] = qint64{number} - 1; }

private:
    std::array<std::optional<qint64>, listLevelCount> m_numbers;
};

/// The lists of a Word document. Lists that are made from one definition count on together.
class WordLists {
public:
    struct List {
        qint64 definition = 0;
        ListLevels levels;
        std::array<std::optional<int>, listLevelCount>
            restarts; ///< taken once, by the first item of each level
    };

    void add(int id, const List& list) { m_lists.insert(id, list); }
    /// Empty when there is no such list or level, or when the level has no label.
    QString nextLabel(int id, int level);

private:
    QHash<int, List> m_lists;
    QHash<qint64, ListCounter> m_counters;
};

} // namespace quorvel
