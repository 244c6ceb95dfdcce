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
        if (const auto& front = m_windows.front())
            Q_EMIT windowActivated(*front);
    });
}

bool KWinScreen::isAvailable() const
{
    return m_windows.isFollowing() && m_connection.isOpen() && m_connection.layerShell() && !*m_isRefused;
}

QString KWinScreen::remedy() const
{
    if (!m_connection.layerShell())
        return Wording::overlayUnavailableHere;
    if (*m_isRefused)
        return Wording::kwinScreenshotsRefused;
    return Wording::kwinUnreachable;
}

std::shared_ptr<WindowCamera> KWinScreen::camera(const TrackedWindow& window)
{
    // Positions and sizes on Wayland are in points already; only the pictures have the output's pixels.
    const QScreen* monitor = QGuiApplication::screenAt(window.frame.center().toPoint());
    const qreal scale = (monitor ? monitor : QGuiApplication::primaryScreen())->devicePixelRatio();
    return std::make_shared<KWinCamera>(m_windows.internalId(window.id), scale, m_isRefused);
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
