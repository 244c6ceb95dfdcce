#pragma once

#include "theme/AnimatedValue.h"

#include <QWidget>

namespace quorvel {

class ScreenOverlay;

/// The card that switches Highlight on Screen on and off.
class ScreenCard : public QWidget {
public:
    explicit ScreenCard(ScreenOverlay& overlay, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLayout* makeHeader(ScreenOverlay& overlay);

    AnimatedValue m_lit; ///< 0 while the overlay is off, 1 while it is on
    QWidget* m_tilePlace;
};

} // namespace quorvel
