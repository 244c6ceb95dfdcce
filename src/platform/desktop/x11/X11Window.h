#pragma once

#include "platform/desktop/x11/X11Connection.h"

#include <QRect>
#include <QStringList>

namespace quorvel {

/// What an application's top-level window says about itself. It may close at any moment: the answers are
/// then empty.
class X11Window {
public:
    X11Window(const X11Connection& connection, xcb_window_t id);

    qint64 processId() const;
    QString title() const;
    QString windowClass() const;
    /// The names under which its application's desktop entry may be found, the likeliest first.
    QStringList applicationIdentifiers() const;

    bool isShowing() const;
    /// A document or a dialog: no panel, palette, menu or desktop.
    bool isOrdinary() const;

    /// The margins that an application which draws its own decorations fills with a shadow.
    QMargins shadow() const;
    /// In the display's pixels, without the shadow.
    QRect frame() const;

    /// The child of the root window that holds it: the window manager's decorations, or itself.
    xcb_window_t outermost() const;
    /// From back to front.
    QList<xcb_window_t> children() const;

private:
    const X11Connection& m_connection;
    xcb_window_t m_id;
};

} // namespace quorvel
