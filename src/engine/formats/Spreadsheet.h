#pragma once

#include "engine/RichText.h"
#include "engine/formats/ZipArchive.h"

/// Reads .xlsx and .xlsm workbooks. A cell shows the value that is stored: no formula is evaluated and no
/// number format applied. All calls throw ReadError when the text would be too large.
namespace quorvel::Spreadsheet {

struct Cell {
    int column = 0;
    QByteArray text; ///< UTF-8, without tabs and line feeds
};

struct Row {
    QList<Cell> cells;   ///< those that hold text, from left to right
    int columnCount = 0; ///< up to the last cell that the file names, be it empty
};

struct Sheet {
    QString name;
    QList<Row> rows; ///< those that hold text
};

/// The sheets that hold text, in the workbook's order.
QList<Sheet> sheets(const ZipArchive& workbook);

/// Each sheet's name and then its rows, with tabs between the cells and an empty line between the sheets.
QByteArray text(const ZipArchive& workbook);
/// The same text with bold titles, and with tab stops fitted to the columns.
RichText richText(const ZipArchive& workbook);

} // namespace quorvel::Spreadsheet
