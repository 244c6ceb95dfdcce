#include "theme/FocusRing.h"

#include "theme/Brand.h"
#include "theme/Shapes.h"

#include <QEvent>
#include <QVariant>

namespace quorvel {

namespace {

constexpr auto radiusProperty = "focusRingRadius";
constexpr double usualRadius = 6;

} // namespace

void FocusRing::setRadius(QWidget& button, double radius)
{
    button.setProperty(radiusProperty, radius);
}

void FocusRing::paint(QPainter& painter, const QRectF& outerEdge, double innerRadius)
{
    strokeRounded(painter, outerEdge, innerRadius + thickness, withOpacity(Brand::teal(), 0.6), thickness);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    const bool handled = QFocusFrame::eventFilter(watched, event);
    // Qt decides whether the ring shows only when it is placed. Tab focuses a button below a scroll area's
    // view before the area scrolls it in, so the ring would stay hidden beside a focused button.
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (moved && widget() && widget()->isVisible() && parentWidget()) {
        const bool inView = parentWidget()->rect().intersects(geometry());
        if (inView && isHidden())
            raise();
        setVisible(inView);
    }
    return handled;
}

void FocusRing::paintEvent(QPaintEvent*)
{
    if (!widget())
        return;
    const QVariant radius = widget()->property(radiusProperty);
    QPainter painter(this);
    paint(painter, rect(), radius.isValid() ? radius.toDouble() : usualRadius);
}

} // namespace quorvel
