/*
 * Answers questions about windows over one X connection, and turns the events arriving there into
 * the signals windowActivated and wheelTurned. Cameras and hot keys get the display name instead
 * and open connections of their own.
 */
#pragma once

#include "platform/desktop/Screen.h"
#include "platform/desktop/x11/X11Connection.h"

namespace quorvel {

class X11Window;

/// The desktop of an X server, as its window manager describes it.
class X11Screen : public Screen {
public:
    explicit X11Screen(const QString& display);

    // The extensions are settled once at construction, but a lost connection shows at the next
    // call.
    bool isAvailable() const override { return m_hasExtensions && m_connection.isOpen(); }
    bool hasCompositor() const override { return m_connection.hasManager("_NET_WM_CM"); }
    bool tellsFrontWindow() const override;
    std::optional<TrackedWindow> frontWindow() override;
    std::optional<TrackedWindow> window(quint32 id) override;
    std::shared_ptr<WindowCamera> camera(const TrackedWindow& window) override;
    void keepAbove(WId own, const TrackedWindow& window) override;
    void placeOver(QWidget& own, const TrackedWindow& window) override;
    bool canSendInput() const override { return isAvailable() && m_connection.hasExtension("XTEST"); }
    bool placePointer(const TrackedWindow& window) override;
    bool scroll(const TrackedWindow& window, int points, Reach reach) override;
    void startWatchingWheel() override;
    void stopWatchingWheel() override;
    std::unique_ptr<QObject> registerHotKey(QKeyCombination keys, std::function<void()> action) override;

private:
    bool negotiateExtensions() const;
    bool negotiateWheelEvents() const;
    // Like window(), but empty unless the window is showing, ordinary and larger than 80 by 60
    // points.
    std::optional<TrackedWindow> trackableWindow(xcb_window_t id);
    QString appName(const X11Window& window);
    void selectInputEvents(quint32 mask);
    void handle(const xcb_generic_event_t& event);

    const QString m_display;
    // Must stay declared before the two flags below, whose initialisers send requests through it.
    X11Connection m_connection;
    const bool m_hasExtensions;
    const bool m_seesWheel; ///< of other applications
    // Keeps the first name found for a set of identifiers, even a fallback.
    QHash<QStringList, QString> m_appNames;
};

} // namespace quorvel
