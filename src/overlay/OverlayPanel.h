#pragma once

#include "overlay/HighlightView.h"
#include "platform/desktop/Screen.h"

namespace quorvel {

/// The window that lies over another application's. It takes no focus, click or wheel turn.
class OverlayPanel : public QWidget {
public:
    OverlayPanel();

    HighlightView& view() const { return *m_view; }

    /// Where the desktop keeps no window of Quorvel's above others, the panel lays out and paints as ever,
    /// but what it paints goes to `surface`, and it shows no window itself. Null leaves it a window.
    void drawOn(std::unique_ptr<OverlaySurface> surface);
    bool drawsOnSurface() const { return m_surface != nullptr; }

    /// Shows the panel over `frame`, in the coordinates of Quorvel's windows.
    void cover(const QRect& frame);
    void uncover();

private:
    void cutToShape();
    void scheduleDrawing();
    void drawOnSurface();

    HighlightView* m_view;
    std::unique_ptr<OverlaySurface> m_surface;
    bool m_isDrawingScheduled = false;
};

} // namespace quorvel
