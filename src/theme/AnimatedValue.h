#pragma once

#include <QVariantAnimation>

#include <chrono>

class QWidget;

namespace quorvel {

/// A number that eases out towards its target and repaints its widget on the way. It jumps while the widget
/// is hidden.
class AnimatedValue {
public:
    AnimatedValue(QWidget& widget, std::chrono::milliseconds duration);

    double value() const { return m_value; }
    void moveTo(double target);

private:
    QWidget& m_widget;
    double m_value = 0;
    QVariantAnimation m_animation;
};

} // namespace quorvel
