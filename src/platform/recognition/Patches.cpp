/*
 * Cuts areas again and again, from the whole picture down, until no blank row or column divides or
 * trims them any further. patchesOf() keeps a stack of areas still to be cut, so patches don't
 * come out in reading order. For each area, partsOf() finds the darkest pixel of every column and
 * row, and inkedSpans() turns these into ranges.
 */
#include "platform/recognition/Patches.h"

#include <algorithm>
#include <vector>

namespace quorvel::recognition {
namespace {

constexpr int palestInk = 180;

// Pixels of an ordinary screen.
constexpr double narrowestGutter = 12;
constexpr double smallestLetter = 4;

/// The rows or columns from `start` up to `end`.
struct Span {
    int start = 0;
    int end = 0;

    int size() const { return end - start; }
};

// `leastGap` counts blank entries. With ink at 0, 1 and 5 three are blank: a least gap of 3 gives
// 0 to 2 and 5 to 6, one of 4 gives 0 to 6.
QList<Span> inkedSpans(const std::vector<uchar>& darkest, double leastGap)
{
    QList<Span> spans;
    for (int index = 0; index < std::ssize(darkest); ++index) {
        if (darkest[index] > palestInk)
            continue;
        if (spans.isEmpty() || index - spans.last().end >= leastGap)
            spans += {index, index};
        spans.last().end = index + 1;
    }
    return spans;
}

/// Dots, accents and underscores stand clear of their line, but are much thinner than it and close by.
bool belongTogether(Span upper, Span lower)
{
    const auto [thin, thick] = std::minmax({upper.size(), lower.size()});
    const int gap = lower.start - upper.end;
    // A dot 3 high, 3 above a stem of 14, passes: 6 < 14, 9 < 14 and 3 <= 6. Two lines of equal
    // height never do.
    return 2 * thin < thick && 3 * gap < thick && gap <= 2 * thin;
}

QList<Span> withMarksAttached(const QList<Span>& rows)
{
    QList<Span> lines;
    for (const Span& row : rows) {
        if (!lines.isEmpty() && belongTogether(lines.last(), row))
            lines.last().end = row.end;
        else
            lines += row;
    }
    return lines;
}

/// The columns within an area or, where it has just one, its lines; each without blank margins.
QList<QRect> partsOf(const QImage& ink, const QRect& area, double scale)
{
    std::vector<uchar> darkestInColumn(area.width(), 0xff);
    std::vector<uchar> darkestInRow(area.height(), 0xff);
    for (int y = 0; y < area.height(); ++y) {
        const uchar* const pixels = ink.constScanLine(area.top() + y) + area.left();
        darkestInRow[y] = *std::min_element(pixels, pixels + area.width());
        std::transform(pixels, pixels + area.width(), darkestInColumn.begin(), darkestInColumn.begin(),
                       std::ranges::min);
    }

    QList<QRect> parts;
    const QList<Span> columns = inkedSpans(darkestInColumn, narrowestGutter * scale);
    // Lines are sought only within a single column, as those of neighbouring columns may overlap
    // in height. A blank area has no columns, so it yields no parts and drops out.
    const QList<Span> rows = columns.size() == 1 ? withMarksAttached(inkedSpans(darkestInRow, 1))
                                                 : QList<Span>{{0, area.height()}};
    for (const Span& column : columns) {
        for (const Span& row : rows)
            parts += QRect(area.left() + column.start, area.top() + row.start, column.size(), row.size());
    }
    return parts;
}

} // namespace

QList<QRect> patchesOf(const QImage& ink, double scale)
{
    QList<QRect> patches;
    QList<QRect> pending{ink.rect()};
    while (!pending.isEmpty()) {
        const QRect area = pending.takeLast();
        if (area.height() < smallestLetter * scale)
            continue;
        // Only an area that comes back unchanged is finished. Other parts are smaller than their
        // area, so the loop ends.
        if (const QList<QRect> parts = partsOf(ink, area, scale); parts == QList{area})
            patches += area;
        else
            pending += parts;
    }
    return patches;
}

} // namespace quorvel::recognition
