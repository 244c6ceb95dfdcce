// How the real program's window comes up: where it goes, and how a later start brings it forward.

#include "platform/desktop/x11/X11Window.h"
#include "support/TestDesktop.h"
#include "support/Testing.h"

#include <QCoreApplication>

namespace quorvel::test {
namespace {

QString program()
{
    return QCoreApplication::applicationDirPath() + "/../bin/quorvel";
}

/// A panel along the bottom edge, which the window manager keeps free.
void addPanel(const TestDesktop& desktop, int height)
{
    const X11Connection& connection = desktop.connection();
    const QRect display = desktop.geometry(connection.root());
    const xcb_window_t panel = xcb_generate_id(connection.get());
    xcb_create_window(connection.get(), XCB_COPY_FROM_PARENT, panel, connection.root(), 0,
                      static_cast<qint16>(display.height() - height), static_cast<quint16>(display.width()),
                      static_cast<quint16>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0,
                      nullptr);
    const xcb_atom_t dock = connection.atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(connection.get(), XCB_PROP_MODE_REPLACE, panel,
                        connection.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    const quint32 strut[12] = {0, 0, 0, quint32(height), 0, 0, 0, 0, 0, 0, 0, quint32(display.width() - 1)};
    xcb_change_property(connection.get(), XCB_PROP_MODE_REPLACE, panel,
                        connection.atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12, strut);
    xcb_map_window(connection.get(), panel);
    xcb_flush(connection.get());
    const QList<quint32> free = {0, 0, quint32(display.width()), quint32(display.height() - height)};
    QList<quint32> workArea;
    ASSERT_TRUE(eventually(
        [&] {
            workArea = connection.numbers(connection.root(), "_NET_WORKAREA").mid(0, 4);
            return workArea == free;
        },
        std::chrono::seconds(10)))
        << testing::PrintToString(std::vector<quint32>(workArea.begin(), workArea.end()));
}

/// With the window manager's decorations; empty until it has put them around the window.
QRect frame(const TestDesktop& desktop, TestDesktop::Window window)
{
    const X11Connection& connection = desktop.connection();
    const xcb_window_t outermost = X11Window(connection, window).outermost();
    const auto geometry = connection.ask(xcb_get_geometry, xcb_get_geometry_reply, outermost);
    if (!geometry || outermost == window)
        return {};
    const int border = geometry->border_width;
    return {geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border};
}

} // namespace

TEST(Starting, TheFirstWindowFitsBesideAPanelTitleBarIncluded)
{
    TestDesktop desktop({.size = {1440, 900}});
    addPanel(desktop, 25);
    desktop.start(program());
    const TestDesktop::Window window = desktop.waitForWindow("My Words");
    QRect framed;
    EXPECT_TRUE(eventually([&] { return (framed = frame(desktop, window)) == QRect(100, 20, 1240, 835); }))
        << framed.x() << ',' << framed.y() << ' ' << framed.width() << 'x' << framed.height();
    const QRect inside = desktop.geometry(window);
    EXPECT_LT(inside.height(), 835) << inside.x() << ',' << inside.y() << ' ' << inside.width() << 'x'
                                    << inside.height();
}

} // namespace quorvel::test
