#include "platform/desktop/wayland/KWinScreen.h"

#include "platform/Wording.h"
#include "platform/desktop/wayland/KGlobalAccelHotKey.h"
#include "platform/desktop/wayland/KWinCamera.h"
#include "platform/desktop/wayland/LayerSurface.h"
#include "platform/desktop/wayland/WaylandConnection.h"

#include <QGuiApplication>
#include <QScreen>

namespace quorvel {

KWinScreen::KWinScreen(WaylandConnection& connection)
    : m_connection(connection)
{
    connect(&m_windows, &KWinWindows::frontChanged, this, [this] {
        if (const auto front = frontWindow())
            Q_EMIT windowActivated(*front);
    });
}

bool KWinScreen::isAvailable() const
{
    return m_windows.isFollowing() && m_connection.isOpen() && m_connection.layerShell()
        && !m_findings->isRefused();
}

/// Plasma 5 tells only the frame of a window, decorations included, while its pictures show only the inside.
/// Once a picture has shown how large that is, the decorations are taken to be as wide at each side as at the
/// bottom, with the rest at the top, as they are in Plasma's themes. Plasma 6 tells the inside itself.
std::optional<TrackedWindow> KWinScreen::withContentFrame(std::optional<TrackedWindow> window) const
{
    if (!window)
        return window;
    const QSize content = m_findings->contentSize(m_windows.internalId(window->id));
    const QRect frame = window->frame.toRect();
    if (!content.isEmpty() && content.width() <= frame.width() && content.height() <= frame.height()) {
        const int side = (frame.width() - content.width()) / 2;
        const int top = std::max(0, frame.height() - content.height() - side);
        window->frame = QRect(frame.topLeft() + QPoint(side, top), content);
    }
    // KWin speaks in points, which the output's one scale turns into its pixels.
    const QScreen* monitor = QGuiApplication::screenAt(window->frame.center().toPoint());
    const qreal scale = (monitor ? monitor : QGuiApplication::primaryScreen())->devicePixelRatio();
    window->pixels = QRectF(window->frame.topLeft() * scale, window->frame.size() * scale).toRect();
    return window;
}

QString KWinScreen::remedy() const
{
    if (!m_connection.layerShell())
        return Wording::overlayUnavailableHere;
    if (m_findings->isRefused())
        return Wording::kwinScreenshotsRefused;
    return Wording::kwinUnreachable;
}

std::shared_ptr<WindowCamera> KWinScreen::camera(const TrackedWindow& window)
{
    // Positions and sizes on Wayland are in points already; only the pictures have the output's pixels.
    const QScreen* monitor = QGuiApplication::screenAt(window.frame.center().toPoint());
    const qreal scale = (monitor ? monitor : QGuiApplication::primaryScreen())->devicePixelRatio();
    return std::make_shared<KWinCamera>(m_windows.internalId(window.id), scale, m_findings);
}

std::unique_ptr<OverlaySurface> KWinScreen::overlaySurface()
{
    return std::make_unique<LayerSurface>(m_connection);
}

std::unique_ptr<QObject> KWinScreen::registerHotKey(QKeyCombination keys, std::function<void()> action)
{
    return std::make_unique<KGlobalAccelHotKey>(keys, std::move(action));
}

} // namespace quorvel
