/*
 * Lays rich text out on pages of the local paper size, writes them as a PDF, and notes where each
 * match lands. Paragraphs and table rows are first broken into lines and placed by a cursor, then
 * drawn page by page, and the places are noted as the lines are drawn. A running text offset ties
 * the lines to the matches, so each paragraph must advance it exactly once and in document order.
 * Layout uses units with y downwards; places are in points with y upwards.
 */
#include "copies/layout/Pagination.h"

#include "copies/layout/Table.h"
#include "copies/layout/Typesetting.h"
#include "platform/pdf/PdfTextWriter.h"

#include <QLocale>

#include <algorithm>
#include <map>

namespace quorvel::HighlightedCopy {

namespace {

constexpr double margin = 54 * unitsPerPoint;
// In points, unlike the lengths around it: spaceAfter() converts to units after applying this
// limit.
constexpr double maxSpaceAfter = 72;
constexpr double spaceAfterTable = 8 * unitsPerPoint;
/// Shows where a row of tabbed columns ends when it does not fit on one line.
constexpr double spaceAfterWrappedRow = 4 * unitsPerPoint;
constexpr double ruleWidth = 0.5 * unitsPerPoint;
constexpr QColor ruleColor(0xB8, 0xB8, 0xB8);

QPageSize localPaper()
{
    // The variable for paper comes before the language, as it does for every other program.
    QString name;
    // The first variable that is not empty wins, so an empty LC_ALL lets LC_PAPER decide.
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        if (name.isEmpty())
            name = qEnvironmentVariable(variable);
    }
    constexpr std::array usingLetter
        = {QLocale::UnitedStates, QLocale::Canada,    QLocale::Mexico,    QLocale::PuertoRico,
           QLocale::Chile,        QLocale::Colombia,  QLocale::CostaRica, QLocale::ElSalvador,
           QLocale::Guatemala,    QLocale::Nicaragua, QLocale::Panama,    QLocale::Philippines,
           QLocale::Venezuela};
    const bool isLetter = std::count(usingLetter.begin(), usingLetter.end(), QLocale(name).territory()) > 0;
    return QPageSize(isLetter ? QPageSize::Letter : QPageSize::A4);
}

/// Rows of tabbed columns, such as a sheet's, shrink to fit the width.
double scaleForTabs(const ParagraphStyle& style, double width)
{
    if (style.tabStops.isEmpty())
        return 1;
    // Leaves one more interval for the text after the last stop. If that makes 1000 points and the
    // body has 500, the scale is 0.5, or minScale if that is larger; rows wider still have to
    // wrap.
    const double wanted = (style.tabStops.last() + style.defaultTabInterval) * unitsPerPoint;
    return qBound(minScale, width / wanted, 1.0);
}

// Holds the state of one layout: the cursor, the text offset, the lines waiting to be drawn and
// the page open in the writer. The cursor may run ahead of that page until drawPlaced() catches
// up.
class Paginator {
public:
    Paginator(const QPageSize& paper, const QList<TextMatch>& matches, std::stop_token stop)
        : m_matches(matches)
        , m_stop(std::move(stop))
        , m_paperBox(paper.rectPoints())
        , m_body(QRectF({}, m_paperBox.size() * unitsPerPoint).adjusted(margin, margin, -margin, -margin))
        , m_writer(paper, unitsPerPoint)
    {
    }

    Pages pagesOf(std::span<const Paragraph> paragraphs)
    {
        const auto tableOf = [](const Paragraph& paragraph) {
            return paragraph.cell ? std::optional(paragraph.cell->table) : std::nullopt;
        };
        while (!paragraphs.empty() && !m_stop.stop_requested()) {
            const std::optional<int> number = tableOf(paragraphs.front());
            // The longest run of paragraphs with the same table number, or with none. Neighbouring
            // tables have different numbers and so are laid out apart.
            const std::span stretch(
                paragraphs.begin(),
                std::find_if(paragraphs.begin(), paragraphs.end(),
                             [&](const Paragraph& paragraph) { return tableOf(paragraph) != number; }));
            // A table that cannot be fitted falls through to plain paragraphs, so its text is
            // still set and its offsets still counted.
            if (const auto table = number ? Table::fitted(stretch, m_body.width()) : std::nullopt)
                addTable(*table);
            else
                addParagraphs(stretch);
            paragraphs = paragraphs.subspan(stretch.size());
        }
        if (m_stop.stop_requested())
            return {};
        // Pages are counted from zero, and the writer's first page exists even when nothing was
        // drawn.
        return {m_writer.finish(), QList<QRectF>(m_page + 1, m_paperBox), m_places};
    }

private:
    struct Cursor {
        int page = 0;
        double y = 0;

        // Compares the page first and then y, in the order of the fields, so std::max finds the
        // lower edge across pages.
        auto operator<=>(const Cursor&) const = default;
    };

    struct PlacedLine {
        TypesetLine line;
        QPointF position;
    };

    void addParagraphs(std::span<const Paragraph> paragraphs)
    {
        for (const Paragraph& paragraph : paragraphs) {
            if (m_stop.stop_requested())
                return;
            const double scale = scaleForTabs(paragraph.style, m_body.width());
            LineBreaker breaker = breakerFor(paragraph, m_body.width(), scale);
            qsizetype lineCount = 0;
            while (!breaker.atEnd() && !m_stop.stop_requested()) {
                const QList<TypesetLine> lines = breaker.nextLines();
                lineCount += lines.size();
                placeLines(lines, m_body.left(), m_cursor);
                // Plain paragraphs do not return to an earlier page, so each batch of lines can be
                // drawn at once. A table row has to wait for its last cell.
                drawPlaced();
            }
            if (lineCount > 1 && !paragraph.style.tabStops.isEmpty())
                m_cursor.y += spaceAfterWrappedRow;
            m_cursor.y += spaceAfter(paragraph, scale);
        }
    }

    void addTable(const Table& table)
    {
        const double padding = Table::padding * unitsPerPoint * table.scale;
        for (const Table::Row& row : table.rows) {
            if (m_stop.stop_requested())
                return;
            // Kept because placeRow() moves the offset on, and the row may have to be placed
            // twice.
            const qsizetype rowOffset = m_offset;
            Cursor bottom = placeRow(row, padding, table.scale);
            // A row is split only when it would leave much of a page empty otherwise.
            if (bottom.page > m_cursor.page && m_cursor.y > m_body.top() + m_body.height() * 2 / 3) {
                // With a body 600 high, this happens to a row that starts more than 400 below its
                // top and runs over the page. The waiting lines and the offset are both taken
                // back, or the text would appear twice and later matches would shift.
                m_placed.clear();
                m_offset = rowOffset;
                m_cursor = {m_cursor.page + 1, m_body.top()};
                bottom = placeRow(row, padding, table.scale);
            }
            // Needs m_cursor still at the row's top, so the cursor moves down only after the rules
            // are placed.
            placeRules(row, m_cursor, bottom);
            drawPlaced();
            m_cursor = bottom;
        }
        m_cursor.y += spaceAfterTable;
    }

    /// Gives the lower edge of the tallest cell.
    Cursor placeRow(const Table::Row& row, double padding, double scale)
    {
        Cursor bottom = m_cursor;
        for (const Table::Cell& cell : row) {
            // Each cell starts again from the row's top with a cursor of its own; m_cursor stays
            // put.
            Cursor cursor{m_cursor.page, m_cursor.y + padding / 2};
            for (const Paragraph& paragraph : cell.paragraphs) {
                if (m_stop.stop_requested())
                    return bottom;
                // Keeps the width above zero in a very narrow cell: with a width of 10 and a
                // padding of 4, the remaining 2 is raised to 4.
                LineBreaker breaker
                    = breakerFor(paragraph, std::max(cell.width - 2 * padding, padding), scale);
                while (!breaker.atEnd() && !m_stop.stop_requested())
                    placeLines(breaker.nextLines(), m_body.left() + cell.left + padding, cursor);
                // Compares addresses, not contents, to find the last paragraph, which gets the
                // cell's padding instead of its own space.
                cursor.y
                    += &paragraph == &cell.paragraphs.back() ? padding / 2 : spaceAfter(paragraph, scale);
            }
            bottom = std::max(bottom, cursor);
        }
        return bottom;
    }

    void placeRules(const Table::Row& row, Cursor top, Cursor bottom)
    {
        for (int page = top.page; page <= bottom.page; ++page) {
            // A row from page 2 to page 4 has boxes from its top to the body's end on 2, over the
            // full body on 3, and from the body's top to the row's end on 4.
            const double upper = page == top.page ? top.y : m_body.top();
            const double lower = page == bottom.page ? bottom.y : m_body.bottom();
            for (const Table::Cell& cell : row)
                m_placed[page].rules.append({m_body.left() + cell.left, upper, cell.width, lower - upper});
        }
    }

    LineBreaker breakerFor(const Paragraph& paragraph, double width, double scale)
    {
        const qsizetype start = m_offset;
        // A paragraph of 5 units at offset 0 puts the next at 6, and an empty one still takes 1. A
        // breaker made twice for one paragraph would shift the matches after it.
        m_offset += lengthOf(paragraph) + 1; // and the line feed that parts it from the next
        return {paragraph, start, width, scale};
    }

    static double spaceAfter(const Paragraph& paragraph, double scale)
    {
        // Negative space counts as none, so a paragraph cannot move the cursor back up.
        return qBound(0.0, paragraph.style.spaceAfter, maxSpaceAfter) * unitsPerPoint * scale;
    }

    void placeLines(const QList<TypesetLine>& lines, double left, Cursor& cursor)
    {
        for (const TypesetLine& line : lines) {
            // Moves only the cursor; the page itself is opened when something on it is drawn.
            if (cursor.y + line.height() > m_body.bottom())
                cursor = {cursor.page + 1, m_body.top()};
            // An empty line starts no page, or a final line feed could add a blank one.
            if (line.start() < line.end())
                m_placed[cursor.page].lines.append({line, {left, cursor.y}});
            cursor.y += line.height();
        }
    }

    void drawPlaced()
    {
        // Takes the waiting content out, leaving the map empty for the next batch, and goes
        // through it in rising page order.
        for (const auto& [page, content] : std::exchange(m_placed, {})) {
            if (m_stop.stop_requested())
                return;
            // The writer only goes forward, so a batch must not hold content for a page before
            // m_page.
            for (; m_page < page; ++m_page)
                m_writer.newPage();
            // Rules come first, so that the text lies over them.
            if (!content.rules.isEmpty()) {
                m_writer.painter().setPen(QPen(ruleColor, ruleWidth));
                m_writer.painter().drawRects(content.rules);
            }
            for (const PlacedLine& placed : content.lines) {
                placed.line.draw(m_writer, placed.position);
                notePlaces(placed);
            }
        }
    }

    void notePlaces(const PlacedLine& placed)
    {
        // Scales units to points and flips y: on paper 842 points high, a point 54 below the top
        // gets a y of 788.
        const QTransform toPageSpace(1.0 / unitsPerPoint, 0, 0, -1.0 / unitsPerPoint, 0, m_paperBox.height());
        // A match broken over lines is noted once for each, with the same start, by which marks()
        // joins them again.
        for (const TextMatch& match : matchesTouching(m_matches, placed.line.start(), placed.line.end())) {
            const QRectF rect = placed.line.rectOf(match.start, match.end);
            if (!rect.isEmpty())
                m_places.append({match, m_page, toPageSpace.mapRect(rect.translated(placed.position))});
        }
    }

    struct PageContent {
        QList<PlacedLine> lines;
        QList<QRectF> rules;
    };

    // Only a reference, so the caller's list must outlive the paginator.
    const QList<TextMatch>& m_matches;
    std::stop_token m_stop;
    // Must stay declared before m_body, which is initialized from it.
    QRectF m_paperBox; ///< points
    QRectF m_body;     ///< units: the paper within its margins
    PdfTextWriter m_writer;
    int m_page = 0; ///< the one being drawn
    Cursor m_cursor{0, margin};
    qsizetype m_offset = 0; ///< of the next paragraph, in the text of the document
    /// By page, what waits to be drawn: a row's cells run over the same pages, and a page cannot be reopened.
    std::map<int, PageContent> m_placed;
    // In drawing order, which is also the order of numbering: on each page, a row's cells follow
    // one after another.
    QList<Place> m_places;
};

} // namespace

// The matches must be offsets into the string of this same text, with one line feed between
// paragraphs.
Pages paginate(const RichText& text, const QList<TextMatch>& matches, std::stop_token stop)
{
    return Paginator(localPaper(), matches, std::move(stop))
        .pagesOf({text.paragraphs.data(), static_cast<size_t>(text.paragraphs.size())});
}

} // namespace quorvel::HighlightedCopy
