#include "platform/desktop/Monitors.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace quorvel {

Monitors Monitors::current()
{
    QList<Monitor> monitors;
    QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        // Qt tells a monitor's size in points only. Rounded back to pixels, an odd size at scale 2 comes out
        // one pixel larger, which matters only to a window whose centre lies on that last column.
        const QRect geometry = screen->geometry();
        const Monitor monitor{.pixels = {geometry.topLeft(), geometry.size() * screen->devicePixelRatio()},
                              .scale = screen->devicePixelRatio(),
                              .screen = screen};
        if (screen == primary)
            monitors.prepend(monitor);
        else
            monitors.append(monitor);
    }
    return Monitors(std::move(monitors));
}

Monitors::Monitors(QList<Monitor> monitors)
    : m_monitors(std::move(monitors))
{
}

Monitor Monitors::of(const QRect& pixels) const
{
    // Qt's own centre, which leans to the top left, so that the choice agrees with Qt's on the last pixel.
    const QPoint centre = pixels.center();
    const auto fitOf = [&](const Monitor& monitor) {
        const QRect common = monitor.pixels & pixels;
        return std::pair(monitor.pixels.contains(centre), qint64(common.width()) * common.height());
    };
    const Monitor* best = nullptr;
    for (const Monitor& monitor : m_monitors) {
        if (!best || fitOf(monitor) > fitOf(*best))
            best = &monitor;
    }
    return best ? *best : Monitor();
}

QRectF Monitors::inPoints(const QRect& pixels, const Monitor& monitor)
{
    const QPointF corner = monitor.pixels.topLeft();
    return {corner + (pixels.topLeft() - corner) / monitor.scale, QSizeF(pixels.size()) / monitor.scale};
}

QRect Monitors::inWholePoints(const QRect& pixels, const Monitor& monitor)
{
    // Qt's arithmetic, rounding each part on its own.
    const QPoint corner = monitor.pixels.topLeft();
    const qreal factor = 1 / monitor.scale;
    return {(pixels.topLeft() - corner) * factor + corner, pixels.size() * factor};
}

} // namespace quorvel
