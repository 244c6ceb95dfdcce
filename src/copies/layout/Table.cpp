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
/// Sizes are rounded when type shrinks.
constexpr double slack = 2 * unitsPerPoint;
/// A column is judged by its first paragraphs and by any that is longer than all before, each by its start.
constexpr int paragraphsAlwaysMeasured = 200;
constexpr qsizetype measuredLength = 300;

/// The room that a column wants: at least to break no word, at most to break no line.
class Wish {
public:
    double least = emptyWidth + margins;
    double most = emptyWidth + margins;

    void include(const Paragraph& paragraph)
    {
        const qsizetype length = lengthOf(paragraph);
        if (++m_paragraphs <= paragraphsAlwaysMeasured || length > m_longest)
            measure(paragraph);
        m_longest = std::max(m_longest, length);
    }

private:
    void measure(const Paragraph& paragraph)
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

    int m_paragraphs = 0;
    qsizetype m_longest = 0;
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

struct Wishes {
    QMap<int, Wish> columns; ///< by the number of each column in which a cell starts
    Wish wholeTable;         ///< of the cells that are alone in their rows
};

Wishes wishesOf(const QList<Table::Row>& rows)
{
    Wishes wishes;
    for (const Table::Row& row : rows) {
        for (const Table::Cell& cell : row) {
            Wish& ofColumn = wishes.columns[columnOf(cell)];
            for (const Paragraph& paragraph : cell.paragraphs)
                (row.size() == 1 ? wishes.wholeTable : ofColumn).include(paragraph);
        }
    }
    return wishes;
}

} // namespace

std::optional<Table> Table::fitted(std::span<const Paragraph> paragraphs, double width)
{
    Table table{rowsOf(paragraphs)};
    auto [columns, wholeTable] = wishesOf(table.rows);
    if (columns.size() > maxColumns)
        return std::nullopt;

    double least = 0;
    double most = 0;
    for (Wish& wish : columns) {
        wish.most = std::min(wish.most, width);
        least += wish.least;
        most += wish.most;
    }
    // Every column gets its least, and the same share of what it wants beyond that; then all are scaled
    // alike.
    const double share = std::clamp((width - least) / std::max(most - least, 1.0), 0.0, 1.0);
    const double shared = least + share * (most - least);
    const double stretch = std::min(std::max(shared, wholeTable.most), width) / shared;
    table.scale = std::clamp(stretch, minScale, 1.0);

    QMap<int, double> lefts;
    double right = 0;
    for (const auto& [column, wish] : columns.asKeyValueRange()) {
        lefts.insert(column, right);
        right += (wish.least + share * (wish.most - wish.least)) * stretch;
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
