#pragma once

#include "ui/documents/ScrollView.h"

#include <functional>
#include <map>

namespace quorvel {

/// A scrolling column of widgets of any height, of which only those on or near the screen exist.
/// A row may hold another LazyList, however tall.
class LazyList : public ScrollView {
    Q_OBJECT

public:
    /// Makes the widget of a row, which gets its height for the list's width.
    using RowMaker = std::function<QWidget*(int row)>;

    LazyList(QMargins margins, int spacing, QWidget* parent = nullptr);

    /// Replaces all rows and keeps the scroll position. A row counts with its estimate until it is first
    /// made.
    void setRows(QList<int> estimatedHeights, RowMaker makeRow);

protected:
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum class Anchor { rowsInView, end };

    void layOut(Anchor anchor = Anchor::rowsInView);
    QRect neededArea() const;
    int measureRowsIn(const QRect& area);
    void placeRows(const QRect& area);
    void chainFocus();
    int rowWidth() const;
    int contentHeight() const;

    const QMargins m_margins;
    const int m_spacing;
    QList<int> m_heights;
    RowMaker m_makeRow;
    std::map<int, QWidget*> m_rows;
    bool m_layingOut = false;
};

} // namespace quorvel
