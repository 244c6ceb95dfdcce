#include "overlay/OverlayPanel.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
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
    connect(m_view, &HighlightView::shapeChanged, this, &OverlayPanel::scheduleDrawing);
    connect(m_view, &HighlightView::colorsChanged, this, &OverlayPanel::scheduleDrawing);
}

void OverlayPanel::drawOn(std::unique_ptr<OverlaySurface> surface)
{
    m_surface = std::move(surface);
    // Shown in every other way: it is laid out and counts as visible.
    setAttribute(Qt::WA_DontShowOnScreen, m_surface != nullptr);
}

void OverlayPanel::cover(const QRect& frame)
{
    // A surface moves only with its next picture.
    if (geometry() != frame) {
        setGeometry(frame);
        scheduleDrawing();
    }
    if (!isVisible()) {
        show();
        scheduleDrawing();
    }
}

void OverlayPanel::uncover()
{
    hide();
    if (m_surface)
        m_surface->hide();
}

/// Once for all the changes of one turn of the event loop.
void OverlayPanel::scheduleDrawing()
{
    if (!m_surface || std::exchange(m_isDrawingScheduled, true))
        return;
    QTimer::singleShot(0, this, &OverlayPanel::drawOnSurface);
}

void OverlayPanel::drawOnSurface()
{
    m_isDrawingScheduled = false;
    if (!m_surface || !isVisible() || geometry().isEmpty())
        return;
    const QScreen* monitor = QGuiApplication::screenAt(geometry().center());
    const qreal scale = std::ceil((monitor ? monitor : QGuiApplication::primaryScreen())->devicePixelRatio());
    QImage picture(geometry().size() * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    m_view->resize(geometry().size());
    m_view->render(&picture, {}, {}, QWidget::DrawChildren);
    m_surface->show(geometry(), picture);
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
