// How fast a workbook is read, whatever the order in which its cells come.

#include "Measuring.h"

#include "engine/formats/Spreadsheet.h"
#include "support/ZipFixtures.h"

namespace quorvel::bench {
namespace {

constexpr int columns = 16'384;

QByteArray columnName(int column)
{
    QByteArray name;
    for (++column; column > 0; column = (column - 1) / 26)
        name.prepend(char('A' + (column - 1) % 26));
    return name;
}

/// Full rows, their cells in the order of their columns or in one that jumps about.
QByteArray workbook(int rows, bool jumbled)
{
    QByteArray cells;
    for (int row = 1; row <= rows; ++row) {
        cells += "<row r='" + QByteArray::number(row) + "'>";
        for (int cell = 0; cell < columns; ++cell) {
            // An odd step visits every column once.
            const int column = jumbled ? int(qint64(cell) * 7919 % columns) : cell;
            cells += "<c r='" + columnName(column) + QByteArray::number(row) + "'><v>"
                + QByteArray::number(column) + "</v></c>";
        }
        cells += "</row>";
    }
    return test::zipArchive(
        {{"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + cells + "</sheetData></worksheet>"}});
}

double readingSeconds(const QByteArray& file)
{
    return secondsFor([&] { Spreadsheet::text(ZipArchive(file)); });
}

const Section workbooks("workbooks", [] {
    constexpr int rows = 40;
    report({.name = "Read 40 full rows of a workbook, their cells jumbled",
            .ours = readingSeconds(workbook(rows, true)),
            .peerName = "in order",
            .peer = readingSeconds(workbook(rows, false)),
            .aimedRatio = 1.5});
});

} // namespace
} // namespace quorvel::bench
