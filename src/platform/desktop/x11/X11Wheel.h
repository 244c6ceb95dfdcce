#pragma once

#include "platform/desktop/Screen.h"
#include "platform/desktop/x11/X11Connection.h"

namespace quorvel {

/// Works the pointer and its wheel over one window, through the XTest extension.
class X11Wheel {
public:
    X11Wheel(const X11Connection& connection, xcb_window_t window);

    // Both do nothing and answer false unless the input would reach that window, and it alone.
    bool placePointer() const;
    /// Leaves the pointer where it was, so that the user can still reach a button with it.
    bool scroll(int points, int windowHeight, Screen::Reach reach) const;

private:
    std::optional<QPoint> reachablePoint() const;
    bool isOnTopAt(QPoint point) const;
    void post(quint8 type, quint8 button, QPoint point = {}) const;

    const X11Connection& m_connection;
    xcb_window_t m_window;
};

} // namespace quorvel
