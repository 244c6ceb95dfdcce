#pragma once

#include "copies/CopyNumbering.h"
#include "copies/HighlightStyle.h"
#include "copies/WordSearch.h"

#include <QHash>
#include <QRectF>
#include <QTransform>

namespace quorvel::HighlightedCopy {

/// Where one line of a match lies.
struct Place {
    TextMatch match;
    int page = 0;
    QRectF rect;      ///< page space
    int rotation = 0; ///< the clockwise turn of the page that brings the text upright
};

/// A document as a PDF, and where its matches are.
struct Pages {
    QByteArray pdf;
    QList<QRectF> boxes; ///< for each page, the part of page space that is shown
    QList<Place> places; ///< in the order in which the matches are to be numbered
};

/// One match on one page.
struct Mark {
    int term = 0;
    QList<QRectF> rects;       ///< page space, one for each line; never empty
    std::optional<int> number; ///< absent without numbering, and where a match runs on from another page
    int rotation = 0;
};

/// Hands out the numbers of one document.
class Counter {
public:
    explicit Counter(CopyNumbering numbering);

    std::optional<int> next(int term);

private:
    CopyNumbering m_numbering;
    QHash<int, int> m_counts;
    int m_total = 0;
};

/// A list for each page.
QList<QList<Mark>> marks(const Pages& pages, CopyNumbering numbering);

/// The PDF with the marks painted on it, each word in its colour. Throws PdfError.
QByteArray draw(const Pages& pages, const QList<QList<Mark>>& marks, const QList<QColor>& colors,
                HighlightStyle style, std::stop_token stop = {});

/// Turns page space by a place's or a mark's `rotation`.
QTransform toUpright(int rotation);

} // namespace quorvel::HighlightedCopy
