/*
 * Answers questions about windows from the state that KWinWindows keeps, and passes both lookups
 * through withContentFrame() before a window is handed out. Pictures, the overlay and hot keys
 * have their own overrides, while the calls that would send input do nothing here.
 */
#pragma once

#include "platform/desktop/Screen.h"
#include "platform/desktop/wayland/KWinCamera.h"
#include "platform/desktop/wayland/KWinWindows.h"

namespace quorvel {

class WaylandConnection;

/// A Plasma session on Wayland: KWin tells the front window through a script of ours, photographs it through
/// ScreenShot2, and shows the overlay on its layer shell.
class KWinScreen : public Screen {
public:
    /// `connection` outlives this.
    explicit KWinScreen(WaylandConnection& connection);

    bool isAvailable() const override;
    bool hasCompositor() const override { return true; }
    // May turn from true to false soon after the start: loading the script is asynchronous, and
    // KWinWindows takes its claim back when KWin refuses it.
    bool tellsFrontWindow() const override { return m_windows.isFollowing(); }
    std::optional<TrackedWindow> frontWindow() override { return withContentFrame(m_windows.front()); }
    std::optional<TrackedWindow> window(quint32 id) override
    {
        return withContentFrame(m_windows.window(id));
    }
    std::shared_ptr<WindowCamera> camera(const TrackedWindow& window) override;
    void keepAbove(WId, const TrackedWindow&) override {}
    std::unique_ptr<OverlaySurface> overlaySurface() override;
    QString remedy() const override;
    // Agrees with placePointer() and scroll() below, which return false without touching the
    // window.
    bool canSendInput() const override { return false; }
    bool placePointer(const TrackedWindow&) override { return false; }
    bool scroll(const TrackedWindow&, int, Reach) override { return false; }
    void startWatchingWheel() override {}
    void stopWatchingWheel() override {}
    std::unique_ptr<QObject> registerHotKey(QKeyCombination keys, std::function<void()> action) override;

private:
    std::optional<TrackedWindow> withContentFrame(std::optional<TrackedWindow> window) const;

    WaylandConnection& m_connection;
    KWinWindows m_windows;
    // The pointer is const, so one Findings object serves this screen for its whole life, and
    // whoever copies the pointer keeps that object alive.
    const std::shared_ptr<KWinCamera::Findings> m_findings = std::make_shared<KWinCamera::Findings>();
};

} // namespace quorvel
