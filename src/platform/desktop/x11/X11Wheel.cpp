#include "platform/desktop/x11/X11Wheel.h"

#include "platform/desktop/x11/X11Window.h"

#include <QApplication>

#include <xcb/xtest.h>

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

constexpr quint8 wheelUp = 4;
constexpr quint8 wheelDown = 5;

// X11 has only clicks, and each application decides how many points one is worth.
constexpr double shortestClick = 50;
constexpr double longestFixedClick = 120;

/// A held button sends the wheel to whoever was pressed, and a held modifier makes it zoom.
constexpr quint16 heldInput = XCB_KEY_BUT_MASK_SHIFT | XCB_KEY_BUT_MASK_CONTROL | XCB_KEY_BUT_MASK_MOD_1
    | XCB_KEY_BUT_MASK_MOD_4 | XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2
    | XCB_KEY_BUT_MASK_BUTTON_3;

int clicksFor(int points, int windowHeight, Screen::Reach reach)
{
    if (reach == Screen::Reach::atLeast)
        return static_cast<int>(std::ceil(points / shortestClick));
    const double gtkClick = std::pow(windowHeight, 2.0 / 3);
    return std::max(1, static_cast<int>(points / std::max(longestFixedClick, gtkClick)));
}

} // namespace

X11Wheel::X11Wheel(const X11Connection& connection, xcb_window_t window)
    : m_connection(connection)
    , m_window(window)
{
}

bool X11Wheel::placePointer() const
{
    const std::optional<QPoint> point = reachablePoint();
    if (point)
        post(XCB_MOTION_NOTIFY, 0, *point);
    xcb_flush(m_connection.get());
    return point.has_value();
}

bool X11Wheel::scroll(int points, int windowHeight, Screen::Reach reach) const
{
    const auto pointer = m_connection.ask(xcb_query_pointer, xcb_query_pointer_reply, m_connection.root());
    const std::optional<QPoint> point = reachablePoint();
    if (!pointer || !point)
        return false;

    const quint8 button = points > 0 ? wheelUp : wheelDown;
    post(XCB_MOTION_NOTIFY, 0, *point);
    for (int clicks = clicksFor(std::abs(points), windowHeight, reach); clicks > 0; --clicks) {
        post(XCB_BUTTON_PRESS, button);
        post(XCB_BUTTON_RELEASE, button);
    }
    post(XCB_MOTION_NOTIFY, 0, {pointer->root_x, pointer->root_y});
    xcb_flush(m_connection.get());
    return true;
}

/// The window's centre, or a point near it when that is covered. Further out, a sidebar might scroll instead.
std::optional<QPoint> X11Wheel::reachablePoint() const
{
    const auto pointer = m_connection.ask(xcb_query_pointer, xcb_query_pointer_reply, m_connection.root());
    // An open menu of ours holds the pointer wherever it is.
    if (!pointer || (pointer->mask & heldInput) != 0 || QApplication::activePopupWidget())
        return std::nullopt;

    const QRect frame = X11Window(m_connection, m_window).frame();
    for (const double across : {0.0, 0.2, -0.15}) {
        for (const double down : {0.0, -0.15, 0.15, -0.3, 0.3}) {
            const QPoint point
                = frame.center() + QPointF(across * frame.width(), down * frame.height()).toPoint();
            if (isOnTopAt(point))
                return point;
        }
    }
    return std::nullopt;
}

bool X11Wheel::isOnTopAt(QPoint point) const
{
    const xcb_window_t root = m_connection.root();
    // The pointer cannot follow a window over the edge of the display.
    const auto display = m_connection.ask(xcb_get_geometry, xcb_get_geometry_reply, root);
    if (!display || !QRect(0, 0, display->width, display->height).contains(point))
        return false;

    // Down through the window manager's frame, as the server routes an event.
    xcb_window_t window = root;
    while (window != XCB_NONE && window != m_window) {
        const auto place = m_connection.ask(xcb_translate_coordinates, xcb_translate_coordinates_reply, root,
                                            window, point.x(), point.y());
        window = place ? place->child : XCB_NONE;
    }
    return window == m_window;
}

void X11Wheel::post(quint8 type, quint8 button, QPoint point) const
{
    xcb_test_fake_input(m_connection.get(), type, button, XCB_CURRENT_TIME, m_connection.root(),
                        static_cast<qint16>(point.x()), static_cast<qint16>(point.y()), 0);
}

} // namespace quorvel
