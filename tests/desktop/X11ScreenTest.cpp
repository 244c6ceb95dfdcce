/*
 * Runs the X11 screen against a real X server with terminals as its subjects: which window is in
 * front, pictures of it, wheel turns and hot keys. The screen under test opens its own connection
 * by the display's name, while the tests change windows through the desktop's. Most effects arrive
 * as events, so the tests wait for them and do not check at once.
 */
#include "platform/desktop/x11/X11Screen.h"

#include "platform/Error.h"
#include "support/TestDesktop.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QDir>

#include <xcb/res.h>

#include <span>

namespace quorvel::test {
namespace {

class X11ScreenTest : public testing::Test {
protected:
    quint32 openTerminal(const QString& title, const QString& color = "white")
    {
        return desktop.open(title, "xterm",
                            {"-T", title, "-bg", color, "-geometry", "60x20+100+100", "-e", "cat"});
    }

    // Sets a property on a window from outside, in place of the application or window manager that
    // would normally do so.
    void setNumbers(quint32 window, const QByteArray& name, const QList<quint32>& values)
    {
        const X11Connection& connection = desktop.connection();
        connection.perform(xcb_change_property_checked, XCB_PROP_MODE_REPLACE, window, connection.atom(name),
                           XCB_ATOM_CARDINAL, 32, values.size(), values.constData());
    }

    // No front window becomes a default TrackedWindow, whose id the tests expect to be 0.
    quint32 frontId() { return screen.frontWindow().value_or(TrackedWindow()).id; }

    /// Everything that the server holds for its clients, by client.
    QMap<quint32, int> serverResources() const
    {
        // Asks for the list of clients, then for each client's counts by resource type, and adds
        // these up under the client's resource base. A client that reports no types gets no entry.
        const X11Connection& connection = desktop.connection();
        const auto clients = connection.ask(xcb_res_query_clients, xcb_res_query_clients_reply);
        QMap<quint32, int> counts;
        for (const auto& client :
             std::span(xcb_res_query_clients_clients(clients.get()), clients->num_clients)) {
            const auto held = connection.ask(xcb_res_query_client_resources,
                                             xcb_res_query_client_resources_reply, client.resource_base);
            for (auto type = xcb_res_query_client_resources_types_iterator(held.get()); type.rem;
                 xcb_res_type_next(&type))
                counts[client.resource_base] += static_cast<int>(type.data->count);
        }
        return counts;
    }

    // No compositor runs, so nothing but the camera can keep the contents of covered windows. The
    // desktop is declared first and therefore outlives the screen connected to it.
    TestDesktop desktop{{.compositor = false}};
    X11Screen screen{desktop.display()};
};

TEST_F(X11ScreenTest, DescribesTheFrontWindowAndTellsWhenAnotherIsActivated)
{
    ASSERT_TRUE(screen.isAvailable());
    EXPECT_FALSE(screen.frontWindow());
    quint32 activated = 0;
    QObject::connect(&screen, &Screen::windowActivated,
                     [&](const TrackedWindow& window) { activated = window.id; });

    const quint32 first = openTerminal("first");
    EXPECT_TRUE(eventually([&] { return activated == first; }));
    desktop.place(first, {300, 200}, {400, 300});
    const TrackedWindow front = screen.frontWindow().value();
    EXPECT_EQ(front.appName, "XTerm");
    EXPECT_EQ(front.title, "first");
    EXPECT_EQ(contentsOf(QString("/proc/%1/comm").arg(front.processId)), "xterm\n");
    // The window was placed at x 300 with its decorations, and the left border takes one pixel.
    EXPECT_EQ(front.frame.x(), 301);
    EXPECT_GT(front.frame.y(), 210) << "below the title bar";

    // The entry must exist before the second window opens. Its file name matches the window's
    // class but for the case. The translated name and the action's name are there to be passed
    // over, leaving "Jotter Notes".
    QDir::home().mkpath(".local/share/applications");
    QFile entry(QDir::home().filePath(".local/share/applications/jotter.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    entry.write(
        "[Desktop Entry]\nName[xx]=Other\nName=Jotter Notes\n[Desktop Action new]\nName=New Window\n");
    const quint32 second = desktop.open("second", "xterm", {"-T", "second", "-class", "Jotter", "-e", "cat"});
    EXPECT_TRUE(eventually([&] { return activated == second; }));
    EXPECT_EQ(screen.frontWindow()->appName, "Jotter Notes");
    // A window that is no longer in front is still described by its id, with the same values as
    // before.
    EXPECT_EQ(screen.window(first), front);
}

TEST_F(X11ScreenTest, PassesOverPalettesTinyWindowsAndItsOwn)
{
    const quint32 document = openTerminal("document");
    // Taken while the document is still the front window; it is needed further down to make both
    // terminals look like one application.
    const auto documentProcess = static_cast<quint32>(screen.frontWindow()->processId);
    const quint32 other = openTerminal("other");

    // 70 pixels are too narrow for a document. The answer is then none, and not the document of
    // the other process behind it.
    desktop.place(other, {10, 10}, {70, 300});
    EXPECT_EQ(frontId(), 0) << "another application's window is no substitute";
    desktop.place(other, {20, 20}, {300, 300});
    EXPECT_EQ(frontId(), other);
    setNumbers(other, "_NET_WM_WINDOW_OPACITY", {0});
    EXPECT_EQ(frontId(), 0) << "a window that cannot be seen is none";
    setNumbers(other, "_NET_WM_WINDOW_OPACITY", {0xFFFFFFFF});
    EXPECT_EQ(frontId(), other);

    // As a palette of the document's own process, the window is passed over, and the document
    // behind it counts as the front one.
    setNumbers(other, "_NET_WM_WINDOW_TYPE", {desktop.connection().atom("_NET_WM_WINDOW_TYPE_UTILITY")});
    setNumbers(other, "_NET_WM_PID", {documentProcess});
    EXPECT_EQ(frontId(), document);

    desktop.activate(document);
    // With the test's own process id, the document becomes one of the program's own windows, which
    // are never reported.
    setNumbers(document, "_NET_WM_PID", {static_cast<quint32>(QCoreApplication::applicationPid())});
    EXPECT_EQ(frontId(), 0);
}

TEST_F(X11ScreenTest, PhotographsAWindowThroughAllThatHappensToIt)
{
    const quint32 window = openTerminal("subject", "#336699");
    const auto camera = screen.camera(*screen.frontWindow());
    // Compares the picture with the window's present size, so a camera that kept an old size
    // fails. The window must still exist when this is called, as its description is used
    // unchecked.
    const auto showsTheWindow = [&] {
        const QImage picture = camera->takePicture();
        return !picture.isNull() && picture.size() == screen.window(window)->pixels.size()
            && picture.pixel(picture.rect().center()) == 0xff336699;
    };
    // This terminal opens with the same geometry, so a picture taken from the screen would be red
    // in the middle.
    openTerminal("cover", "red");
    EXPECT_TRUE(eventually(showsTheWindow));

    desktop.place(window, {50, 60}, {900, 700});
    const QRect whole = screen.window(window)->pixels;
    // The extents come as left, right, top, bottom. They describe a shadow that is part of the
    // window but not of its visible frame, so 900×700 pixels would become 870×630.
    setNumbers(window, "_GTK_FRAME_EXTENTS", {10, 20, 30, 40});
    EXPECT_EQ(screen.window(window)->pixels, whole.adjusted(10, 30, -20, -40));
    EXPECT_TRUE(eventually(showsTheWindow));

    desktop.xdotool({"windowminimize", QString::number(window)});
    // A minimized window gives a null picture and no exception, and the same camera must work
    // again once the window is back.
    EXPECT_TRUE(eventually([&] { return camera->takePicture().isNull(); }));
    desktop.activate(window);
    EXPECT_TRUE(eventually(showsTheWindow));

    desktop.xdotool({"windowkill", QString::number(window)});
    EXPECT_TRUE(eventually([&] { return camera->takePicture().isNull() && !screen.window(window); }));
}

TEST_F(X11ScreenTest, LeavesNoPixmapOrSharedMemoryBehind)
{
    openTerminal("subject");
    // Taken before the camera exists, so a client that turns up later is the camera's.
    const QList<quint32> clientsBefore = serverResources().keys();
    auto camera = screen.camera(*screen.frontWindow());
    for (int picture = 0; picture < 50; ++picture)
        ASSERT_FALSE(camera->takePicture().isNull());

    int held = 0;
    // Only what new clients hold is added up. After fifty pictures it must still be 2, so nothing
    // may pile up with each picture.
    for (const auto& [client, count] : serverResources().toStdMap())
        held += clientsBefore.contains(client) ? 0 : count;
    EXPECT_EQ(held, 2) << "the redirection and the shared memory";

    camera.reset();
    EXPECT_FALSE(contentsOf("/proc/self/maps").contains("quorvel-screenshot"));
    // The memory map above belongs to this process and is checked at once. The server clears up
    // after a closed connection in its own time, so this check waits.
    EXPECT_TRUE(eventually([&] { return serverResources().keys() == clientsBefore; }));
}

TEST_F(X11ScreenTest, SeesWheelTurnsButNoClicks)
{
    openTerminal("subject");
    int turns = 0;
    QObject::connect(&screen, &Screen::wheelTurned, [&] { ++turns; });

    // This turn comes before the watching starts and must not count, nor may the click below.
    desktop.turnWheel({200, 200}, TestDesktop::Wheel::down);
    screen.startWatchingWheel();
    desktop.click({200, 200});
    desktop.turnWheel({200, 200}, TestDesktop::Wheel::up, 2);
    screen.stopWatchingWheel();
    // Waits for two turns, then checks that there are no more. Had the earlier turn or the click
    // counted, there would be at least three.
    EXPECT_TRUE(eventually([&] { return turns >= 2; }));
    EXPECT_EQ(turns, 2);
}

TEST_F(X11ScreenTest, HotKeyActsOncePerPress)
{
    int presses = 0;
    int rivalPresses = 0;
    // A hot key lasts as long as the object returned here, so each one is kept in a variable.
    auto hotKey = screen.registerHotKey(Qt::CTRL | Qt::ALT | Qt::Key_H, [&] { ++presses; });
    const auto rival = screen.registerHotKey(Qt::CTRL | Qt::ALT | Qt::Key_H, [&] { ++rivalPresses; });

    // A second hot key shows when all that was typed before it has been handled.
    bool handled = false;
    const auto marker = screen.registerHotKey(Qt::CTRL | Qt::Key_M, [&] { handled = true; });
    // Types the commands with the marker's key at the end and returns how often the hot key acted.
    // When the marker never shows, the result is -1, which matches no expected count.
    const auto pressesAfter = [&](const QString& commands) {
        presses = 0;
        handled = false;
        desktop.xdotool((commands + " key ctrl+m").split(' '));
        return eventually([&] { return handled; }) ? presses : -1;
    };

    // Near misses: a modifier too few, or another letter.
    EXPECT_EQ(pressesAfter("key ctrl+h alt+h ctrl+alt+j"), 0);
    EXPECT_EQ(pressesAfter("key ctrl+alt+h"), 1);
    // Three presses: under Caps Lock, under both locks, and under Num Lock alone. X reports the
    // locks as modifiers, so each combination has to be recognized. The last key turns Num Lock
    // off again.
    EXPECT_EQ(pressesAfter("key Caps_Lock ctrl+alt+h Num_Lock ctrl+alt+h Caps_Lock ctrl+alt+h Num_Lock"), 3);
    // A key held for a second repeats by itself, but it is still one press.
    EXPECT_EQ(pressesAfter("keydown ctrl+alt+h sleep 1 keyup ctrl+alt+h"), 1);
    // In this layout H lies on another key, so the hot key has to move along with it.
    desktop.run("setxkbmap", {"us", "-variant", "dvorak"});
    // The count is of no interest here; the call gives the screen time to handle the new layout
    // before the press that counts.
    pressesAfter("key shift");
    EXPECT_EQ(pressesAfter("key ctrl+alt+h"), 1);

    EXPECT_EQ(rivalPresses, 0) << "the keys were taken";
    hotKey.reset();
    EXPECT_EQ(pressesAfter("key ctrl+alt+h"), 0);
}

TEST(X11Screen, FailsSoftlyWhenTheDisplayGoesAway)
{
    // Held by pointer so that the display can end before the screen and the camera that use it.
    auto desktop = std::make_unique<TestDesktop>();
    desktop->open("subject", "xterm", {"-T", "subject", "-e", "cat"});
    X11Screen screen(desktop->display());
    const auto camera = screen.camera(screen.frontWindow().value());
    desktop.reset();

    EXPECT_TRUE(eventually([&] { return !screen.isAvailable(); }));
    EXPECT_FALSE(screen.frontWindow());
    // A lost display is an error, unlike a minimized or closed window, for which the camera
    // returns a null picture.
    EXPECT_THROW(camera->takePicture(), Error);
    EXPECT_FALSE(Screen::shared().isAvailable()) << "without any display";
}

} // namespace
} // namespace quorvel::test
