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
    // Type and strut are set before the window is mapped, so the window manager finds them when it
    // first looks at the panel.
    const xcb_atom_t dock = connection.atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(connection.get(), XCB_PROP_MODE_REPLACE, panel,
                        connection.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    // The order is left, right, top, bottom, then a start and an end for each edge. On a display
    // of 1440×900 with a height of 25, this reserves 25 pixels at the bottom, from x 0 to 1439.
    const quint32 strut[12] = {0, 0, 0, quint32(height), 0, 0, 0, 0, 0, 0, 0, quint32(display.width() - 1)};
    xcb_change_property(connection.get(), XCB_PROP_MODE_REPLACE, panel,
                        connection.atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12, strut);
    xcb_map_window(connection.get(), panel);
    // xcb has only queued the requests so far; this sends them before the waiting begins.
    xcb_flush(connection.get());
    const QList<quint32> free = {0, 0, quint32(display.width()), quint32(display.height() - height)};
    QList<quint32> workArea;
    ASSERT_TRUE(eventually(
        [&] {
            // The property holds four numbers for each virtual desktop; the first desktop's are
            // enough. In the example above they must become 0, 0, 1440, 875.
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
    // A window that is its own outermost one has no frame yet. The reply is null when the window
    // could not be asked about.
    if (!geometry || outermost == window)
        return {};
    // X leaves the border out of width and height, though the position is that of the border's
    // outer corner. So the border is added twice, once for each side.
    const int border = geometry->border_width;
    return {geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border};
}

/// The messages of the startup notification protocol that reach the root window, and the server's time.
class StartupMessages {
public:
    // This has a connection of its own, because reading events takes them off the queue and the
    // event mask belongs to one client.
    explicit StartupMessages(const TestDesktop& desktop)
        : m_connection(desktop.display())
    {
        // This mask brings the property changes that now() waits for, and also the startup
        // messages, which are sent to the root window under the same mask.
        const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        m_connection.perform(xcb_change_window_attributes_checked, m_connection.root(), XCB_CW_EVENT_MASK,
                             &events);
    }

    /// By the server's clock, which the desktop's launchers put into a startup id.
    xcb_timestamp_t now()
    {
        const char none = 0;
        // Appending nothing leaves the property's value as it is, yet the server still reports a
        // change, stamped with its time.
        m_connection.perform(xcb_change_property_checked, XCB_PROP_MODE_APPEND, m_connection.root(),
                             m_connection.atom("QUORVEL_TEST_CLOCK"), XCB_ATOM_STRING, 8, 0, &none);
        xcb_timestamp_t time = XCB_CURRENT_TIME;
        EXPECT_TRUE(eventually([&] {
            // Events other than property changes are dropped here, startup messages included.
            // Messages that matter must have been fetched with received() before now() is called.
            receive([&](const xcb_generic_event_t& event) {
                if ((event.response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
                    time = reinterpret_cast<const xcb_property_notify_event_t&>(event).time;
            });
            return time != XCB_CURRENT_TIME;
        }));
        return time;
    }

    // Gives all messages so far, the oldest first; later calls add to the same list. A message
    // arrives in chunks of 20 bytes and is joined here: "remove: ID=menu-7_TIME12345" comes as
    // "remove: ID=menu-7_TI", which begins an entry, and "ME12345", which is appended to it.
    const QByteArrayList& received()
    {
        receive([&](const xcb_generic_event_t& event) {
            // The top bit marks events that another client sent, as these messages are, so it is
            // masked out before comparing.
            if ((event.response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                return;
            const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
            const bool begins = message.type == m_connection.atom("_NET_STARTUP_INFO_BEGIN");
            if (!begins && message.type != m_connection.atom("_NET_STARTUP_INFO"))
                return;
            // A continuation that comes before any beginning gets an entry too, so that there is a
            // last one to append to.
            if (begins || m_pieces.isEmpty())
                m_pieces.append(QByteArray());
            const auto* bytes = reinterpret_cast<const char*>(message.data.data8);
            // The text ends at a zero byte, or fills the chunk without one.
            m_pieces.last().append(bytes, qstrnlen(bytes, sizeof(message.data.data8)));
        });
        return m_pieces;
    }

private:
    void receive(const std::function<void(const xcb_generic_event_t&)>& handle)
    {
        // Handles what has arrived and does not wait for more. xcb allocates each event with
        // malloc and leaves it to the caller to free.
        while (const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{
            xcb_poll_for_event(m_connection.get()), &std::free})
            handle(*event);
    }

    X11Connection m_connection;
    QByteArrayList m_pieces;
};

} // namespace

} // namespace quorvel::test

// GoogleTest finds PrintTo through the namespace of its argument, so this one must stand where Qt
// declares QRect.
QT_BEGIN_NAMESPACE

static void PrintTo(const QRect& rect, std::ostream* stream)
{
    *stream << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

QT_END_NAMESPACE

namespace quorvel::test {

// Starts the program twice more while the first one runs: once with its window behind another,
// once with its window closed. Each later start must end by itself and leave the showing to the
// first.
TEST(Starting, ALaterStartBringsTheWindowForwardInItsOwnNameAndEndsItsStartupNotice)
{
    TestDesktop desktop;
    const TestDesktop::Window quorvel = desktop.open("My Words", program());
    // The user works in another window since.
    ASSERT_NE(desktop.open("Other", "xterm", {"-title", "Other"}), quorvel);
    // Typing makes the other window the one used last. A window manager that guards the focus can
    // then hold back a window that comes forward without a newer time.
    desktop.type("echo");

    // Listening has to begin before the first later start, as messages sent earlier would be
    // missed.
    StartupMessages messages(desktop);
    QByteArrayList ids;
    for (const bool closed : {false, true}) {
        if (closed) {
            desktop.activate(quorvel);
            desktop.press("ctrl+w");
            ASSERT_TRUE(eventually([&] { return desktop.findWindow("My Words") == 0; }));
            // The other window is made active again, so the second round also has to bring the
            // program's window forward.
            desktop.activate(desktop.waitForWindow("Other"));
        }
        // A startup id ends in the time of the launch: at 12345 this gives "menu-7_TIME12345". The
        // time is taken just before the start, so it is newer than the typing.
        ids += "menu-7_TIME" + QByteArray::number(messages.now());
        QProcess& later = desktop.start(program(), {}, {{"DESKTOP_STARTUP_ID", ids.last()}});
        EXPECT_TRUE(eventually([&] { return later.state() == QProcess::NotRunning; }));
        EXPECT_EQ(later.exitCode(), 0);

        // One message in the first round, two after the second: one end of notice for each start.
        EXPECT_TRUE(eventually([&] { return messages.received().size() == ids.size(); }));
        EXPECT_EQ(messages.received().last(), "remove: ID=" + ids.last());
        // A window that Qt shows again may be a new one.
        const TestDesktop::Window shown = desktop.waitForWindow("My Words");
        EXPECT_EQ(desktop.connection().property(shown, "_NET_STARTUP_ID"), ids.last());
        EXPECT_TRUE(eventually([&] { return desktop.activeWindow() == shown; }));
    }
}

TEST(Starting, TheFirstWindowFitsBesideAPanelTitleBarIncluded)
{
    TestDesktop desktop({.size = {1440, 900}});
    addPanel(desktop, 25);
    desktop.start(program());
    const TestDesktop::Window window = desktop.waitForWindow("My Words");
    QRect framed;
    QRect inside;
    // The window manager resizes its frame and the window one after the other.
    EXPECT_TRUE(eventually([&] {
        // The free area is 1440×875. A frame of 1240×835 at 100,20 leaves 100 pixels at the left
        // and right and 20 above and below. The inside must be lower than 835, which shows that
        // the title bar is counted in.
        framed = frame(desktop, window);
        inside = desktop.geometry(window);
        return framed == QRect(100, 20, 1240, 835) && framed.contains(inside) && inside.height() < 835;
    })) << testing::PrintToString(framed)
        << " around " << testing::PrintToString(inside);
}

} // namespace quorvel::test
