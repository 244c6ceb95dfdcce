#include "overlay/OverlayPanel.h"

#include <QVBoxLayout>

namespace quorvel {

OverlayPanel::OverlayPanel()
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint
                  | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
    , m_view(new HighlightView)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_view);

    connect(m_view, &HighlightView::paintedRegionChanged, this, &OverlayPanel::cutToShape);
    cutToShape();
}

/// Without a compositor, the transparent parts of a window are black; with one, they may be blurred or
/// shaded.
void OverlayPanel::cutToShape()
{
    // Qt takes an empty mask for the whole window, so "nothing" has to be a point outside it.
    const QRegion painted = m_view->paintedRegion();
    setMask(painted.isEmpty() ? QRegion(-1, -1, 1, 1) : painted);
}

} // namespace quorvel
