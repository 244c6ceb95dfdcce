#include "copies/layout/Table.h"

#include "copies/layout/Typesetting.h"

#include <QFontMetricsF>
#include <QMap>

namespace quorvel {

namespace {

constexpr qsizetype maxColumns = 30;
constexpr double margins = 2 * Table::padding * unitsPerPoint;
constexpr double emptyWidth = 6 * unitsPerPoint;
/// A longer word, such as an address, is broken before it takes the room of other columns.
constexpr double widestUnbrokenWord = 110 * unitsPerPoint;
/// Widths are judged by the top of a table and the start of each cell; the rest wraps to them.
constexpr qsizetype measuredRows = 200;
constexpr qsizetype measuredLength = 300;

/// The room that some text wants: to break no word, and to break no line.
struct Wish {
    double least = emptyWidth + margins;
    double most = emptyWidth + margins;

    void include(const Paragraph& paragraph)
    {
        double line = 0;
        double word = 0;
        qsizetype remaining = measuredLength;
        for (const TextRun& run : paragraph.runs) {
            const QFontMetricsF metrics(fontFor(run.style, 1));
            for (const QChar character : QStringView(run.text).left(remaining)) {
                const double advance = metrics.horizontalAdvance(character.isSpace() ? u' ' : character);
                line = character == u'\n' ? 0 : line + advance;
                word = character.isSpace() ? 0 : word + advance;
                least = std::max(least, std::min(word, widestUnbrokenWord) + margins + slack);
                most = std::max(most, line + indentOf(paragraph.style) + margins + slack);
            }
            remaining -= run.text.size();
            if (remaining <= 0)
                break;
        }
    }

    /// Sizes are rounded when type shrinks.
    static constexpr double slack = 2 * unitsPerPoint;
};

int columnOf(const Table::Cell& cell)
{
    return cell.paragraphs.front().cell->column;
}

QList<Table::Row> rowsOf(std::span<const Paragraph> paragraphs)
{
    QList<Table::Row> rows;
    std::optional<TableCell> previous;
    for (const Paragraph& paragraph : paragraphs) {
        if (paragraph.cell == previous) {
            auto& ofCell = rows.last().last().paragraphs;
            ofCell = {ofCell.data(), ofCell.size() + 1};
            continue;
        }
        if (!previous || paragraph.cell->row != previous->row || paragraph.cell->column < previous->column)
            rows.emplaceBack();
        rows.last().append({{&paragraph, 1}});
        previous = paragraph.cell;
    }
    return rows;
}

/// By the number of each column in which a cell starts.
QMap<int, Wish> wishesOf(const QList<Table::Row>& rows)
{
    QMap<int, Wish> wishes;
    for (const Table::Row& row : rows) {
        for (const Table::Cell& cell : row)
            wishes.insert(columnOf(cell), {});
    }
    for (const Table::Row& row : rows.mid(0, measuredRows)) {
        // A cell alone in its row spans the table, and says nothing about its column.
        if (row.size() == 1 && wishes.size() > 1)
            continue;
        for (const Table::Cell& cell : row) {
            for (const Paragraph& paragraph :
                 cell.paragraphs.first(std::min<size_t>(cell.paragraphs.size(), measuredRows)))
                wishes[columnOf(cell)].include(paragraph);
        }
    }
    return wishes;
}

} // namespace

std::optional<Table> Table::fitted(std::span<const Paragraph> paragraphs, double width)
{
    Table table{rowsOf(paragraphs)};
    QMap<int, Wish> wishes = wishesOf(table.rows);
    if (wishes.size() > maxColumns)
        return std::nullopt;

    Wish total{0, 0};
    for (Wish& wish : wishes) {
        wish.most = std::min(wish.most, width);
        total.least += wish.least;
        total.most += wish.most;
    }
    const double shrink = std::min(width / total.least, 1.0);
    table.scale = std::max(shrink, minScale);
    // Every column gets its least, and the same share of what it wants beyond that.
    const double share
        = std::clamp((width - total.least) / std::max(total.most - total.least, 1.0), 0.0, 1.0);

    QMap<int, double> lefts;
    double right = 0;
    for (auto wish = wishes.cbegin(); wish != wishes.cend(); ++wish) {
        lefts.insert(wish.key(), right);
        right += (wish->least + share * (wish->most - wish->least)) * shrink;
    }
    // A cell reaches to the next one, which is how a merged cell gets its width.
    for (Row& row : table.rows) {
        double next = right;
        for (auto cell = row.rbegin(); cell != row.rend(); ++cell) {
            cell->left = lefts.value(columnOf(*cell));
            cell->width = next - cell->left;
            next = cell->left;
        }
    }
    return table;
}

} // namespace quorvel
