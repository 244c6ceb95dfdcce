/*
 * Gives subclasses that paint their own content a vertical scroll bar whose value is the only
 * scroll state. They report their height with setContentHeight() and subtract scrollOffset() when
 * painting.
 */
#include "ui/documents/ScrollView.h"

#include "theme/Stacks.h"
#include "theme/Surfaces.h"
#include "ui/documents/InnerFocusRing.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace quorvel {
namespace {

constexpr int scrollStep = 24;

} // namespace

ScrollView::ScrollView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);

    // A bar with nothing to scroll paints nothing.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The negative margin stretches the viewport beneath the bar, so content uses the full width.
    setViewportMargins(0, 0, -verticalScrollBar()->sizeHint().width(), 0);
    verticalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setSingleStep(scrollStep);
    verticalScrollBar()->setContextMenuPolicy(Qt::PreventContextMenu);

    new InnerFocusRing(*this);
}

void ScrollView::addTopRule()
{
    auto* rule = new Divider(Qt::Horizontal, Brand::hairline);
    setLayout(column(0, {rule, flexibleSpace(Qt::Vertical)}));
    rule->hide();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, rule,
            [rule](int offset) { rule->setVisible(offset > 0); });
}

int ScrollView::scrollOffset() const
{
    return verticalScrollBar()->value();
}

void ScrollView::setContentHeight(int height)
{
    verticalScrollBar()->setPageStep(viewport()->height());
    // Content of 1000 in a viewport of 600 scrolls up to 400; shorter content not at all.
    verticalScrollBar()->setMaximum(std::max(height - viewport()->height(), 0));
}

int ScrollView::offsetShowing(const QRect& area) const
{
    // In a viewport of 600, an area from 620 to 659 hangs over by 60, which is added. One starting
    // at -30 takes 30 off, and one in full view changes nothing. An area taller than the viewport
    // is aligned at its top.
    const int overhang = std::max(area.bottom() - viewport()->rect().bottom(), 0);
    return scrollOffset() + std::min(area.top(), overhang);
}

void ScrollView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Home)
        verticalScrollBar()->triggerAction(QScrollBar::SliderToMinimum);
    else if (event->key() == Qt::Key_End)
        verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    else
        QAbstractScrollArea::keyPressEvent(event);
}

} // namespace quorvel
