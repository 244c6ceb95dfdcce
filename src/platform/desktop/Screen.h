#pragma once

#include "platform/desktop/TrackedWindow.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace quorvel {

/// Photographs one window, without whatever lies over it. Keep it for as long as the window is of interest.
class WindowCamera {
public:
    virtual ~WindowCamera() = default;

    /// A picture whose devicePixelRatio() is the display's; null when the window is closed or minimised.
    /// Blocks for a few milliseconds and may be called on any thread. Throws an Error when the display fails.
    virtual QImage takePicture() = 0;
};

/// A picture that the compositor keeps above other applications' windows, exactly where it is put, without
/// taking the focus, a click or a wheel turn. For desktops where an ordinary window of Quorvel's cannot be.
class OverlaySurface {
public:
    virtual ~OverlaySurface() = default;

    /// `picture` covers `frame`, in the coordinates of Quorvel's own windows, at its devicePixelRatio().
    virtual void show(const QRect& frame, const QImage& picture) = 0;
    virtual void hide() = 0;
};

/// The desktop beyond Quorvel's own windows. Main thread only.
class Screen : public QObject {
    Q_OBJECT

public:
    /// Which way to err, since a wheel cannot be turned by just any distance.
    enum class Reach { atMost, atLeast };

    /// The real one: X11, or one that is not available and sees nothing.
    static Screen& shared();

    /// Whether this session lets an application see the windows of others.
    virtual bool isAvailable() const = 0;
    /// Whether windows can be translucent. It can change at any time.
    virtual bool hasCompositor() const = 0;

    /// Whether the window manager says which window is in front. Without that, frontWindow() finds none.
    virtual bool tellsFrontWindow() const = 0;
    /// The front window of the application that is in front; none when that is Quorvel.
    virtual std::optional<TrackedWindow> frontWindow() = 0;
    /// The present state of a window that was in front earlier; none when it is closed.
    virtual std::optional<TrackedWindow> window(quint32 id) = 0;
    /// Never null.
    virtual std::shared_ptr<WindowCamera> camera(const TrackedWindow& window) = 0;
    /// Lifts a window of Quorvel's that bypasses the window manager over `window`, if it lies below that.
    virtual void keepAbove(WId own, const TrackedWindow& window) = 0;
    /// Lays a window of Quorvel's that bypasses the window manager on the very pixels of `window`, on the
    /// monitor by which Monitors converts its frame. Qt alone places a window at whole points only, so this
    /// one can be a pixel off where a desktop does no better.
    virtual void placeOver(QWidget& own, const TrackedWindow& window);
    /// Where the overlay has to be drawn outside Qt's windows; null where a window of Quorvel's will do.
    virtual std::unique_ptr<OverlaySurface> overlaySurface() { return {}; }
    /// What the user can do where isAvailable() is false.
    virtual QString remedy() const;

    /// Whether this session lets Quorvel see other applications' windows and work the pointer over them.
    virtual bool canSendInput() const = 0;
    // These two do nothing and answer false while the input would not reach the window: it is covered or
    // closed, or the user holds a button or a key.
    /// Moves the pointer to the middle of the window.
    virtual bool placePointer(const TrackedWindow& window) = 0;
    /// A positive distance goes towards the top. The wheel always turns by at least one click.
    virtual bool scroll(const TrackedWindow& window, int points, Reach reach) = 0;

    /// These two switch wheelTurned() on and off, where the display reports the wheel of other applications.
    virtual void startWatchingWheel() = 0;
    virtual void stopWatchingWheel() = 0;

    /// Calls `action` once for each press of the keys, whichever application is in front, for as long as the
    /// answer is kept. Keys that cannot be had stay silently inactive.
    [[nodiscard]] virtual std::unique_ptr<QObject> registerHotKey(QKeyCombination keys,
                                                                  std::function<void()> action)
        = 0;

Q_SIGNALS:
    /// A window of another application came to the front.
    void windowActivated(const quorvel::TrackedWindow& window);
    /// The wheel was turned over another application.
    void wheelTurned();
};

} // namespace quorvel
