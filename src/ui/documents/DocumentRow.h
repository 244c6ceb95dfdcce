#pragma once

#include "model/FileItem.h"

#include <QRect>

class QPainter;

namespace quorvel {

/// The cells of one line of the documents table: its header, or a row.
struct ColumnGrid {
    explicit ColumnGrid(const QRect& line);

    QRect document;
    QRect type;
    QRect coverage;
    QRect matches;
    QRect remove;
};

/// One row of the documents table. A value made for each painting, so that a long table costs no widgets.
struct DocumentRow {
    enum class Hover { none, row, removeButton };

    static int height();
    /// Where a click removes the document of the row that lies at `rect`.
    static QRect removeButton(const QRect& rect);

    const FileItem& file;
    const QStringList& terms; ///< the current words
    QRect rect;
    bool selected = false;
    Hover hover = Hover::none;

    void paint(QPainter& painter) const;
    /// Empty where there is none.
    QString toolTip(QPoint position) const;
};

} // namespace quorvel
