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

    connect(m_view, &HighlightView::shapeChanged, this, &OverlayPanel::cutToShape);
}

/// Without a compositor, the transparent parts of a window are black, so they are cut away. With one the
/// window stays whole: not every compositor redraws what a shrinking shape uncovers.
void OverlayPanel::cutToShape()
{
    if (m_view->highlightStyle() == HighlightView::Style::translucent) {
        if (!mask().isEmpty())
            clearMask();
        return;
    }
    // Qt takes an empty mask for the whole window, so "nothing" has to be a point outside it.
    const QRegion outlines = m_view->outlines();
    setMask(outlines.isEmpty() ? QRegion(-1, -1, 1, 1) : outlines);
}

} // namespace quorvel
