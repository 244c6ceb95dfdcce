#pragma once

#include "theme/AnimatedValue.h"

#include <QCheckBox>

namespace quorvel {

/// A sliding switch. `clicked` reports the user's flips only; setChecked() from its handler makes it spring
/// back.
class Switch : public QCheckBox {
public:
    enum class Size { small, regular };

    Switch(const QString& accessibleName, Size size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
    void checkStateSet() override;
    void nextCheckState() override;

private:
    AnimatedValue m_position;
};

} // namespace quorvel
