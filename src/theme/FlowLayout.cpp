/*
 * Places items in rows from left to right. arrange() does the computation without touching
 * widgets; heightForWidth(), sizeHint() and setGeometry() run it anew through arrangeItems(), so
 * the height promised and the places given agree for the same width.
 */
#include "theme/FlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace quorvel {

FlowLayout::Arrangement FlowLayout::arrange(const QList<QSize>& idealSizes, int width, int spacing)
{
    Arrangement arrangement;
    QPoint next(0, 0);
    for (const QSize& ideal : idealSizes) {
        // An item wider than the row is cut to it, so it fits a row of its own.
        const QSize size(std::min(ideal.width(), width), ideal.height());
        // A new row starts below the tallest item so far. With width 100 and spacing 8, items 40,
        // 50 and 30 wide and 20 high land at x 0, at x 48 and, as 106 + 30 exceeds 100, at (0,
        // 28).
        if (!arrangement.frames.isEmpty() && next.x() + size.width() > width)
            next = {0, arrangement.size.height() + spacing};

        arrangement.frames.append(QRect(next, size));
        arrangement.size = arrangement.size.expandedTo(size + QSize(next.x(), next.y()));
        next.rx() += size.width() + spacing;
    }
    return arrangement;
}

FlowLayout::FlowLayout(int spacing, QWidget* parent)
    : QLayout(parent)
{
    setSpacing(spacing);
    setContentsMargins({});
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items until takeAt() hands one to the caller.
    qDeleteAll(m_items);
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int FlowLayout::count() const
{
    return static_cast<int>(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // value() gives null outside the list, which is how users of a QLayout find its end.
    return m_items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return itemAt(index) ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrangeItems(width).size.height();
}

QSize FlowLayout::sizeHint() const
{
    return arrangeItems(QWIDGETSIZE_MAX).size;
}

QSize FlowLayout::minimumSize() const
{
    // Width 0 lets a parent squeeze the layout. The height is that of a single row;
    // heightForWidth() gives the one for a real width.
    return {0, sizeHint().height()};
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QList<QRect> frames = arrangeItems(rect.width()).frames;
    for (qsizetype index = 0; index < frames.size(); ++index)
        m_items[index]->setGeometry(frames[index].translated(rect.topLeft()));
}

FlowLayout::Arrangement FlowLayout::arrangeItems(int width) const
{
    QList<QSize> idealSizes;
    for (const QLayoutItem* item : m_items)
        idealSizes.append(item->sizeHint());
    return arrange(idealSizes, width, spacing());
}

} // namespace quorvel
