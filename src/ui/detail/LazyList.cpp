#include "ui/detail/LazyList.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <numeric>

namespace quorvel {
namespace {

/// Rows this far outside the view exist too, so that Tab finds the next one.
constexpr int overscan = 60;

/// The row may be the one whose wheel or key event is being delivered.
void discard(QWidget* row)
{
    row->hide();
    row->deleteLater();
}

int heightOf(const QWidget& row, int width)
{
    return row.hasHeightForWidth() ? row.heightForWidth(width) : row.sizeHint().height();
}

bool holdsFocus(const QWidget* row)
{
    return row->isAncestorOf(QApplication::focusWidget());
}

} // namespace

LazyList::LazyList(QMargins margins, int spacing, QWidget* parent)
    : ScrollView(parent)
    , m_margins(margins)
    , m_spacing(spacing)
{
    setFocusPolicy(Qt::TabFocus);
}

void LazyList::setRows(QList<int> estimatedHeights, RowMaker makeRow)
{
    for (const auto& [index, row] : std::exchange(m_rows, {})) {
        if (holdsFocus(row))
            setFocus();
        discard(row);
    }
    m_heights = std::move(estimatedHeights);
    m_makeRow = std::move(makeRow);
    layOut();
}

void LazyList::scrollContentsBy(int, int)
{
    const QScrollBar& bar = *verticalScrollBar();
    layOut(bar.value() > 0 && bar.value() == bar.maximum() ? Anchor::end : Anchor::rowsInView);
}

bool LazyList::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show
        || event->type() == QEvent::LayoutRequest)
        layOut();
    return ScrollView::viewportEvent(event);
}

bool LazyList::focusNextPrevChild(bool next)
{
    chainFocus();
    if (!ScrollView::focusNextPrevChild(next))
        return false;

    const QWidget* focused = QApplication::focusWidget();
    if (viewport()->isAncestorOf(focused)) {
        const QRect area(focused->mapTo(viewport(), QPoint()), focused->size());
        verticalScrollBar()->setValue(offsetShowing(area.adjusted(0, -m_spacing, 0, m_spacing)));
    }
    return true;
}

void LazyList::layOut(Anchor anchor)
{
    if (m_layingOut || !viewport()->isVisible())
        return;
    const QScopedValueRollback guard(m_layingOut, true);

    // True heights change the range, which may move the view onto rows that are not measured yet.
    QScrollBar& bar = *verticalScrollBar();
    const QRect area = neededArea();
    for (bool settled = false; !settled;) {
        const int offset = measureRowsIn(area);
        setContentHeight(contentHeight());
        bar.setValue(anchor == Anchor::end ? bar.maximum() : offset);
        settled = bar.value() == offset;
    }
    placeRows(area);

    for (LazyList* inner : viewport()->findChildren<LazyList*>())
        inner->layOut();
}

/// In the viewport's coordinates: what the enclosing widgets leave visible of it, and a little more.
QRect LazyList::neededArea() const
{
    QRect area = viewport()->rect();
    for (const QWidget* outer = parentWidget(); outer; outer = outer->parentWidget())
        area &= QRect(viewport()->mapFrom(outer, QPoint()), outer->size());
    return area.isEmpty() ? QRect() : area.adjusted(0, -overscan, 0, overscan);
}

/// Makes the rows that are missing. Gives the scroll offset at which the rows in view stay where they are.
int LazyList::measureRowsIn(const QRect& area)
{
    int offset = scrollOffset();
    int top = m_margins.top() - offset;
    for (int index = 0; index < m_heights.size() && top <= area.bottom() && !area.isEmpty(); ++index) {
        const int bottom = top + m_heights[index];
        if (bottom > area.top()) {
            QWidget*& row = m_rows[index];
            if (!row) {
                row = m_makeRow(index);
                row->setParent(viewport());
            }
            const int growth = heightOf(*row, rowWidth()) - m_heights[index];
            m_heights[index] += growth;
            if (bottom <= 0) {
                offset += growth;
                top -= growth;
            }
        }
        top += m_heights[index] + m_spacing;
    }
    return offset;
}

void LazyList::placeRows(const QRect& area)
{
    int top = m_margins.top() - scrollOffset();
    for (int index = 0; index < m_heights.size(); ++index) {
        if (const auto found = m_rows.find(index); found != m_rows.end()) {
            QWidget* row = found->second;
            const QRect place(m_margins.left(), top, rowWidth(), m_heights[index]);
            if (place.intersects(area) || holdsFocus(row)) {
                row->setGeometry(place);
                // From the top down, for those who have the rows read to them.
                row->raise();
                row->show();
            } else {
                discard(row);
                m_rows.erase(found);
            }
        }
        top += m_heights[index] + m_spacing;
    }
}

/// A new widget joins the end of its window's tab order; ours belong after the list, from the top down.
void LazyList::chainFocus()
{
    QWidget* previous = this;
    for (const auto& [index, row] : m_rows) {
        for (QWidget* control : row->findChildren<QWidget*>()) {
            if ((control->focusPolicy() & Qt::TabFocus) && !control->focusProxy())
                setTabOrder(std::exchange(previous, control), control);
        }
    }
}

int LazyList::rowWidth() const
{
    return std::max(viewport()->width() - m_margins.left() - m_margins.right(), 1);
}

int LazyList::contentHeight() const
{
    const int gaps = m_spacing * std::max(static_cast<int>(m_heights.size()) - 1, 0);
    return std::accumulate(m_heights.begin(), m_heights.end(), m_margins.top() + gaps + m_margins.bottom());
}

} // namespace quorvel
