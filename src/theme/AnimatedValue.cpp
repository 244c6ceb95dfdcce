/*
 * Runs one animation that starts from the value now shown, so a new target in mid-course bends the
 * motion without a jump.
 */
#include "theme/AnimatedValue.h"

#include <QWidget>

namespace quorvel {

AnimatedValue::AnimatedValue(QWidget& widget, std::chrono::milliseconds duration)
    : m_widget(widget)
{
    m_animation.setDuration(static_cast<int>(duration.count()));
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(&m_animation, &QVariantAnimation::valueChanged, &m_animation,
                     [this](const QVariant& value) {
                         // Setting the end points reports values too, for the time at which the last run
                         // stopped.
                         if (m_animation.state() != QAbstractAnimation::Running)
                             return;
                         m_value = value.toDouble();
                         m_widget.update();
                     });
}

void AnimatedValue::moveTo(double target)
{
    // Stopped before the end points are set, as the handler takes in values only from a running
    // animation.
    m_animation.stop();
    if (!m_widget.isVisible() || m_value == target) {
        // Nothing is repainted here: the widget is hidden or already shows this value.
        m_value = target;
        return;
    }
    m_animation.setStartValue(m_value);
    m_animation.setEndValue(target);
    m_animation.start();
}

} // namespace quorvel
