#pragma once

#include "theme/AnimatedValue.h"

#include <QWidget>

namespace quorvel {

class ScreenOverlay;
class ScrollCapture;

/// The card that switches Highlight on Screen on and off, and offers scroll capture.
class ScreenCard : public QWidget {
public:
    ScreenCard(ScreenOverlay& overlay, ScrollCapture& scrollCapture, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLayout* makeHeader(ScreenOverlay& overlay);

    AnimatedValue m_lit; ///< 0 while the overlay is off, 1 while it is on
    QWidget* m_tilePlace;
};

} // namespace quorvel
