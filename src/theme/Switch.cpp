/*
 * Draws a check box as a track with a sliding knob. QCheckBox keeps the checked state, while
 * m_position runs between 0 (off) and 1 (on) and paintEvent() derives both colours and knob from
 * it.
 */
#include "theme/Switch.h"

#include "theme/Brand.h"
#include "theme/FocusRing.h"
#include "theme/Shapes.h"

namespace quorvel {

using namespace std::chrono_literals;

Switch::Switch(const QString& accessibleName, Size size, QWidget* parent)
    : QCheckBox(parent)
    , m_position(*this, 200ms)
{
    setAccessibleName(accessibleName);
    setFixedSize(size == Size::small ? QSize(32, 18) : QSize(38, 22));
    setAttribute(Qt::WA_LayoutUsesWidgetRect);
    FocusRing::setRadius(*this, capsuleRadius);
}

void Switch::checkStateSet()
{
    QCheckBox::checkStateSet();
    m_position.moveTo(isChecked() ? 1 : 0);
}

void Switch::nextCheckState()
{
    // Qt holds back checkStateSet() during a click, so the user's flip has to start the animation
    // here. The base class goes first, as isChecked() must already give the new state.
    QCheckBox::nextCheckState();
    m_position.moveTo(isChecked() ? 1 : 0);
}

void Switch::paintEvent(QPaintEvent*)
{
    constexpr double inset = 2;
    const double on = m_position.value();

    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1 : 0.45);
    // The two tracks cross-fade: the grey one fades out as the tinted one fades in.
    fillRounded(painter, rect(), capsuleRadius, withOpacity(Brand::secondary(), 0.3 * (1 - on)));
    fillRounded(painter, rect(), capsuleRadius, withOpacity(Brand::tint(), on));

    const double side = height() - 2 * inset;
    // At 32 by 18 the knob is 14 wide and moves from x = 2 to 2 + 14 = 16, which leaves the same
    // inset of 2 at the right.
    const QRectF knob(inset + on * (width() - height()), inset, side, side);
    fillRounded(painter, knob.adjusted(-0.5, 0, 0.5, 1), capsuleRadius, withOpacity(Qt::black, 0.14));
    fillRounded(painter, knob, capsuleRadius, isDown() ? QColor(0xEDEDED) : QColor(Qt::white));
}

} // namespace quorvel
