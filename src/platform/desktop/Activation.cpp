#include "platform/desktop/Activation.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace quorvel::Activation {
namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : XCB_NONE;
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window)
{
    const Owned<xcb_query_tree_reply_t> reply(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    return reply ? reply->root : XCB_NONE;
}

/// The server's time of the user's action that led to the start, where the id tells it ("…_TIME1234").
std::optional<xcb_timestamp_t> timeOf(const QByteArray& startupId)
{
    const qsizetype at = startupId.lastIndexOf("_TIME");
    bool isNumber = false;
    const quint32 time = at < 0 ? 0 : startupId.mid(at + 5).toUInt(&isNumber);
    return isNumber && time != XCB_CURRENT_TIME ? std::optional(time) : std::nullopt;
}

/// A value of the startup notification protocol.
QByteArray quoted(QByteArray value)
{
    if (!value.contains(' ') && !value.contains('"') && !value.contains('\\'))
        return value;
    return '"' + value.replace('\\', "\\\\").replace('"', "\\\"") + '"';
}

/// A message of the startup notification protocol goes to the root window in pieces of 20 bytes, the last
/// of which holds its terminating zero.
void sendStartupMessage(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                        const QByteArray& message)
{
    const QByteArray bytes = message + '\0';
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = window;
    event.type = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    constexpr qsizetype piece = sizeof(event.data.data8);
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        std::memset(event.data.data8, 0, piece);
        std::memcpy(event.data.data8, bytes.constData() + at, std::min(piece, bytes.size() - at));
        xcb_send_event(connection, false, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
        event.type = more;
    }
}

/// Asks the window manager to activate the window, as of the time of the user's action.
void requestActivation(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                       xcb_timestamp_t time)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(connection, "_NET_ACTIVE_WINDOW");
    const quint32 fromAnApplication = 1;
    event.data.data32[0] = fromAnApplication;
    event.data.data32[1] = time;
    xcb_send_event(connection, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
}

void bringForwardOnX11(xcb_connection_t* connection, const QByteArray& startupId, QWidget& window,
                       const std::function<void()>& bringForward)
{
    // Qt's own request carries the time of the last input that Quorvel saw, which may be long ago. A window
    // manager takes the time of the start from the window's startup id, which it reads when it maps the
    // window, and when the id changes.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = rootOf(connection, id);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_STARTUP_ID"),
                        atom(connection, "UTF8_STRING"), 8, startupId.size(), startupId.constData());
    bringForward();
    if (const std::optional<xcb_timestamp_t> time = timeOf(startupId))
        requestActivation(connection, root, id, *time);
    // The desktop would otherwise show the start as busy until it gives up on it.
    sendStartupMessage(connection, root, id, "remove: ID=" + quoted(startupId));
    xcb_flush(connection);
}

} // namespace

QByteArray tokenOfThisStart()
{
    const QByteArray wayland = qgetenv("XDG_ACTIVATION_TOKEN");
    return wayland.isEmpty() ? qgetenv("DESKTOP_STARTUP_ID") : wayland;
}

void bringForwardFor(const QByteArray& token, QWidget& window, const std::function<void()>& bringForward)
{
    if (token.isEmpty()) {
        bringForward();
    } else if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        bringForwardOnX11(x11->connection(), token, window, bringForward);
    } else if (QGuiApplication::platformName().startsWith("wayland")) {
        // Qt's Wayland client takes the token from there when it activates a window, and then removes it.
        qputenv("XDG_ACTIVATION_TOKEN", token);
        bringForward();
    } else {
        bringForward();
    }
}

} // namespace quorvel::Activation
