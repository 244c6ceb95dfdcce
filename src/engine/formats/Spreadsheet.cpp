/*
 * Lays out a workbook's sheets as plain UTF-8 text or as styled paragraphs. Both public functions
 * take their rows from sheets() and build each line with appendLine(), so the tabs agree in the
 * two results. For rich text, tabStops() first measures all rows of a sheet, and the resulting
 * style is then given to each of them.
 */
#include "engine/formats/Spreadsheet.h"

#include "platform/WorkProgress.h"

#include <QFontMetricsF>

#include <cmath>
#include <numeric>

namespace quorvel::Spreadsheet {
namespace {

constexpr double rowPointSize = 10;
constexpr double titlePointSize = 12;
constexpr double narrowestColumn = 24;
constexpr double widestColumn = 220;
constexpr double columnPadding = 14;
constexpr double defaultTabInterval = 60;
/// Rows take a microsecond or so, and a workbook may hold millions.
constexpr int rowsPerTick = 20'000;

// Cells must come in ascending columns, as each one adds the tabs from the column before it. With
// text in columns 1 and 3 of 5, the line gets one tab, the first text, two tabs, the second text
// and one last tab.
void appendLine(QByteArray& text, const Row& row)
{
    int column = 0;
    for (const Cell& cell : row.cells) {
        text.append(cell.column - column, '\t').append(cell.text);
        column = cell.column;
    }
    text.append(row.columnCount - 1 - column, '\t');
}

ParagraphStyle tabStops(const QList<Row>& rows)
{
    // Measured large, so that neither the screen's resolution nor hinting has a say.
    constexpr int magnification = 20;
    QFont font;
    font.setPixelSize(rowPointSize * magnification);
    font.setKerning(false);
    const QFontMetricsF metrics(font);

    QList<double> widths;
    WorkProgress::Pace pace(rowsPerTick);
    for (const Row& row : rows) {
        pace.step();
        if (widths.size() < row.columnCount)
            widths.resize(row.columnCount, narrowestColumn);
        for (const Cell& cell : row.cells) {
            double& width = widths[cell.column];
            // A column at its limit cannot grow, which spares measuring its remaining cells.
            if (width == widestColumn)
                continue;
            const double textWidth = metrics.horizontalAdvance(QString::fromUtf8(cell.text)) / magnification;
            // The present width is the lower bound, so a column never shrinks. A text 40.3 wide
            // asks for 41 + 14 = 55.
            width = std::clamp(std::ceil(textWidth) + columnPadding, width, widestColumn);
        }
    }
    // Nothing follows the last column, so it needs no stop. The list is not empty here, because
    // sheets() leaves out sheets without rows and rows without text.
    widths.removeLast();
    // Widths become positions: 24 and 55 turn into stops at 24 and 79.
    std::partial_sum(widths.begin(), widths.end(), widths.begin());
    return {.tabStops = widths, .defaultTabInterval = defaultTabInterval};
}

} // namespace

QByteArray text(const ZipArchive& workbook)
{
    QByteArray text;
    WorkProgress::Pace pace(rowsPerTick);
    for (const Sheet& sheet : sheets(workbook)) {
        if (!text.isEmpty())
            text += '\n';
        text += sheet.name.toUtf8() + '\n';
        for (const Row& row : sheet.rows) {
            pace.step();
            appendLine(text, row);
            text += '\n';
        }
    }
    text.squeeze();
    return text;
}

RichText richText(const ZipArchive& workbook)
{
    const TextStyle titleStyle{.pointSize = titlePointSize, .bold = true};
    const TextStyle rowStyle{.pointSize = rowPointSize};
    RichText text;
    WorkProgress::Pace pace(rowsPerTick);
    for (const Sheet& sheet : sheets(workbook)) {
        text.paragraphs << Paragraph{.runs = {{sheet.name, titleStyle}}};
        const ParagraphStyle columns = tabStops(sheet.rows);
        for (const Row& row : sheet.rows) {
            pace.step();
            QByteArray line;
            appendLine(line, row);
            text.paragraphs << Paragraph{.runs = {{QString::fromUtf8(line), rowStyle}}, .style = columns};
        }
        text.paragraphs << Paragraph{.runs = {{QString(), rowStyle}}};
    }
    return text;
}

} // namespace quorvel::Spreadsheet
