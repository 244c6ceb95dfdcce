/*
 * Computes one scale for all pages and stacks their rectangles, centred, from top to bottom.
 * placeAt() and yOf() convert between an offset and a place that does not depend on the width, and
 * undo each other up to rounding.
 */
#include "ui/detail/PageColumn.h"

#include <algorithm>

namespace quorvel {
namespace {

/// Far beyond any real document, and safely within the range of a scroll bar at any scale.
constexpr double tallestColumn = 1e8;

} // namespace

PageColumn::PageColumn(const QList<QSizeF>& pageSizes, int width)
{
    if (pageSizes.isEmpty())
        return;

    double widest = 0;
    double totalHeight = 0;
    for (const QSizeF& size : pageSizes) {
        widest = std::max(widest, size.width());
        totalHeight += size.height();
    }
    // For width 632 and a widest page of 600 points the scale is (632 - 32) / 600 = 1, unless the
    // total height calls for less.
    m_pixelsPerPoint = std::min(std::max(width - 2 * margin, 1) / widest, tallestColumn / totalHeight);

    int top = gap / 2;
    m_pages.reserve(pageSizes.size());
    for (const QSizeF& points : pageSizes) {
        // At least one pixel each way, as placeAt() divides by the height.
        const QSize size = (points * m_pixelsPerPoint).toSize().expandedTo({1, 1});
        m_pages.append(QRect(QPoint((width - size.width()) / 2, top), size));
        top += size.height() + gap;
    }
}

int PageColumn::height() const
{
    return m_pages.isEmpty() ? 0 : m_pages.last().bottom() + 1 + margin;
}

int PageColumn::pageAt(int y) const
{
    // The last page is left out of the search, so it is the answer for a y below all pages.
    const auto page = std::partition_point(m_pages.begin(), m_pages.end() - 1,
                                           [y](const QRect& rect) { return rect.bottom() < y; });
    return static_cast<int>(page - m_pages.begin());
}

PageColumn::Place PageColumn::placeAt(int y) const
{
    if (m_pages.isEmpty() || y <= 0)
        return {};
    const int page = pageAt(y);
    // Measured from half a gap above the page. With pages 100 high, y = 110 lies before page 1 at
    // 118 and gives -0.02, which yOf() turns back into 110.
    return {page, (y - m_pages[page].top() + gap / 2.0) / m_pages[page].height()};
}

int PageColumn::yOf(Place place) const
{
    if (m_pages.isEmpty())
        return 0;
    if (place.page >= pageCount())
        place = {pageCount() - 1, 0};
    const QRect& page = m_pages[place.page];
    return page.top() - gap / 2 + qRound(place.fraction * page.height());
}

} // namespace quorvel
