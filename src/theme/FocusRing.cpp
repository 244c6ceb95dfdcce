#include "theme/FocusRing.h"

#include "theme/Brand.h"
#include "theme/Shapes.h"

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

void FocusRing::paintEvent(QPaintEvent*)
{
    if (!widget())
        return;
    const QVariant radius = widget()->property(radiusProperty);
    QPainter painter(this);
    paint(painter, rect(), radius.isValid() ? radius.toDouble() : usualRadius);
}

} // namespace quorvel
