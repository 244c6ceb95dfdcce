#include "platform/desktop/x11/X11Window.h"

#include <algorithm>

namespace quorvel {

X11Window::X11Window(const X11Connection& connection, xcb_window_t id)
    : m_connection(connection)
    , m_id(id)
{
}

qint64 X11Window::processId() const
{
    return m_connection.numbers(m_id, "_NET_WM_PID").value(0);
}

QString X11Window::title() const
{
    const QByteArray unicode = m_connection.property(m_id, "_NET_WM_NAME");
    return unicode.isEmpty() ? QString::fromLatin1(m_connection.property(m_id, "WM_NAME"))
                             : QString::fromUtf8(unicode);
}

QString X11Window::windowClass() const
{
    return m_connection.property(m_id, "WM_CLASS").split('\0').value(1);
}

QStringList X11Window::applicationIdentifiers() const
{
    return {m_connection.property(m_id, "_GTK_APPLICATION_ID"),
            m_connection.property(m_id, "_KDE_NET_WM_DESKTOP_FILE"), windowClass(), windowClass().toLower()};
}

bool X11Window::isShowing() const
{
    const auto attributes
        = m_connection.ask(xcb_get_window_attributes, xcb_get_window_attributes_reply, m_id);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
        && !m_connection.numbers(m_id, "_NET_WM_STATE").contains(m_connection.atom("_NET_WM_STATE_HIDDEN"))
        && m_connection.numbers(m_id, "_NET_WM_WINDOW_OPACITY").value(0, 1) > 0;
}

bool X11Window::isOrdinary() const
{
    // Toolkits list "normal" as a fallback after the real type, so it is the other types that tell.
    const QList<quint32> types = m_connection.numbers(m_id, "_NET_WM_WINDOW_TYPE");
    static constexpr const char* otherTypes[]
        = {"DESKTOP", "DOCK", "TOOLBAR", "MENU", "UTILITY", "SPLASH", "NOTIFICATION"};
    return std::none_of(std::begin(otherTypes), std::end(otherTypes), [&](const char* type) {
        return types.contains(m_connection.atom(QByteArray("_NET_WM_WINDOW_TYPE_") + type));
    });
}

QMargins X11Window::shadow() const
{
    const QList<quint32> extents = m_connection.numbers(m_id, "_GTK_FRAME_EXTENTS");
    const auto extent = [&](int index) { return static_cast<quint16>(extents.value(index)); };
    // They come as left, right, top, bottom.
    return {extent(0), extent(2), extent(1), extent(3)};
}

QRect X11Window::frame() const
{
    const auto geometry = m_connection.ask(xcb_get_geometry, xcb_get_geometry_reply, m_id);
    const auto origin = m_connection.ask(xcb_translate_coordinates, xcb_translate_coordinates_reply, m_id,
                                         m_connection.root(), 0, 0);
    if (!geometry || !origin)
        return {};
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height) - shadow();
}

xcb_window_t X11Window::outermost() const
{
    const auto tree = m_connection.ask(xcb_query_tree, xcb_query_tree_reply, m_id);
    return !tree || tree->parent == tree->root ? m_id : X11Window(m_connection, tree->parent).outermost();
}

QList<xcb_window_t> X11Window::children() const
{
    const auto tree = m_connection.ask(xcb_query_tree, xcb_query_tree_reply, m_id);
    if (!tree)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return {first, first + tree->children_len};
}

} // namespace quorvel
