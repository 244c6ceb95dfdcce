#pragma once

#include "overlay/HighlightView.h"

namespace quorvel {

/// The window that lies over another application's. It takes no focus, click or wheel turn.
class OverlayPanel : public QWidget {
public:
    OverlayPanel();

    HighlightView& view() const { return *m_view; }

private:
    void cutToShape();

    HighlightView* m_view;
};

} // namespace quorvel
