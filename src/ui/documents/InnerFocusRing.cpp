/*
 * Lays a child that ignores the mouse over a view, and follows the view's focus and size through
 * an event filter to decide when and where the ring shows.
 */
#include "ui/documents/InnerFocusRing.h"

#include "theme/FocusRing.h"

#include <QFocusEvent>
#include <QPainter>

namespace quorvel {

InnerFocusRing::InnerFocusRing(QWidget& view)
    : QWidget(&view)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    view.installEventFilter(this);
}

bool InnerFocusRing::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that returns with the window or from a popup keeps the earlier answer: a view
        // reached with Tab gets its ring back, a clicked one stays without.
        const bool returns = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (!returns)
            m_reachedByKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        raise();
        setVisible(m_reachedByKeyboard);
    } else if (event->type() == QEvent::FocusOut) {
        hide();
    } else if (event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return false;
}

void InnerFocusRing::paintEvent(QPaintEvent*)
{
    constexpr double innerRadius = 3;
    QPainter painter(this);
    FocusRing::paint(painter, rect(), innerRadius);
}

} // namespace quorvel
