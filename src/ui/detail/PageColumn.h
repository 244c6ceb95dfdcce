#pragma once

#include <QList>
#include <QRect>

namespace quorvel {

/// Where the pages of a document lie when they are stacked in one column and the widest fills a given width.
class PageColumn {
public:
    static constexpr int margin = 16;
    static constexpr int gap = 12;

    /// A place in the document that stays the same at any width.
    struct Place {
        int page = 0;
        double fraction = 0; ///< of the page's height

        bool operator==(const Place&) const = default;
    };

    PageColumn() = default;
    /// The sizes are in points, and none is empty.
    PageColumn(const QList<QSizeF>& pageSizes, int width);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    int height() const;
    double pixelsPerPoint() const { return m_pixelsPerPoint; }
    QRect pageRect(int page) const { return m_pages[page]; }

    /// The first page that reaches below `y`, else the last one. There must be a page.
    int pageAt(int y) const;
    Place placeAt(int y) const;
    /// A place beyond the last page is the beginning of the last page.
    int yOf(Place place) const;

private:
    QList<QRect> m_pages;
    double m_pixelsPerPoint = 1;
};

} // namespace quorvel
