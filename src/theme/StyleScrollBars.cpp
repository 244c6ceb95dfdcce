/*
 * Computes where the parts of a scroll bar lie and paints its handle. paint() takes the handle
 * from partRect(), so what is drawn agrees with the geometry that partRect() reports. Both work
 * from the style option alone.
 */
#include "theme/StyleScrollBars.h"

#include "theme/Brand.h"
#include "theme/Shapes.h"

#include <algorithm>

namespace quorvel::StyleScrollBars {

QRect partRect(const QStyleOptionSlider& bar, QStyle::SubControl part)
{
    constexpr qint64 shortestHandle = 32;
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const int length = horizontal ? bar.rect.width() : bar.rect.height();
    // The document's length: the scroll range plus one page. It is 64 bits wide since the
    // difference of two ints can overflow, and at least 1 as it divides below.
    const qint64 whole = std::max<qint64>(1, qint64{bar.maximum} - bar.minimum + bar.pageStep);
    // For a length of 200, a range of 0 to 900 and a page of 100, the share is 200 * 100 / 1000 =
    // 20, raised to 32. At 900 the handle then spans 168 to 200. A bar shorter than 32 is all
    // handle.
    const auto handle = static_cast<int>(
        std::min<qint64>(length, std::max(shortestHandle, qint64{length} * bar.pageStep / whole)));
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                      length - handle, bar.upsideDown);

    const auto span = [&](int from, int to) {
        const QRect rect = horizontal ? QRect(from, 0, to - from, bar.rect.height())
                                      : QRect(0, from, bar.rect.width(), to - from);
        // Mirrors horizontal bars in right-to-left layouts; a vertical span fills the width and
        // stays put.
        return QStyle::visualRect(bar.direction, bar.rect, rect);
    };
    switch (part) {
    case QStyle::SC_ScrollBarGroove:
        return span(0, length);
    case QStyle::SC_ScrollBarSubPage:
        return span(0, start);
    case QStyle::SC_ScrollBarSlider:
        return span(start, start + handle);
    case QStyle::SC_ScrollBarAddPage:
        return span(start + handle, length);
    default:
        return {};
    }
}

void paint(QPainter& painter, const QStyleOptionSlider& bar)
{
    // With nothing to scroll, the handle would fill the bar, so none is painted.
    if (bar.minimum == bar.maximum)
        return;
    const bool engaged = bar.state.testAnyFlags(QStyle::State_MouseOver | QStyle::State_Sunken);
    const int inset = engaged ? 2 : 3;
    fillRounded(painter, partRect(bar, QStyle::SC_ScrollBarSlider).adjusted(inset, inset, -inset, -inset),
                capsuleRadius, withOpacity(Brand::secondary(), engaged ? 0.75 : 0.42));
}

} // namespace quorvel::StyleScrollBars
