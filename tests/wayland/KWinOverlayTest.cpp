// Highlight on Screen in the real program on a KWin session, over native Wayland windows.

#include "support/NativeProse.h"
#include "support/Testing.h"

namespace quorvel::test {
namespace {

using Window = WaylandDesktop::Window;
using Shade = ProseWindow::Shade;

TEST(KWinOverlay, BoxesTheWordsOfTheFrontNativeWindowInPlaceAndFollowsIt)
{
    WaylandDesktop desktop;
    RunningKWinOverlay quorvel(desktop);
    const NativeProse first = NativeProse::open(desktop, {40, 40, 1150, 330}, Shade::light);

    // The hot key reaches Quorvel while another application is in front.
    ASSERT_TRUE(quorvel.turnOn());
    EXPECT_TRUE(eventually([&] { return first.coveredWords(desktop) == first.words.size(); }))
        << quorvel.log().toStdString();

    desktop.place(first.window, {120, 420}, {1150, 330});
    EXPECT_TRUE(eventually([&] { return first.coveredWords(desktop) == first.words.size(); }))
        << quorvel.log().toStdString();

    // Another window in front takes the boxes with it.
    const NativeProse second = NativeProse::open(desktop, {40, 40, 1150, 330}, Shade::dark);
    EXPECT_TRUE(eventually([&] {
        return second.coveredWords(desktop) == second.words.size() && first.coveredWords(desktop) == 0;
    }));

    // A double click through the boxes selects a word, and the wheel then scrolls the editor.
    const QRect word = second.words.first();
    const QPoint onWord
        = desktop.waitForWindow(second.window.title).frame.topLeft() + word.center() / desktop.scale();
    const QImage unselected = desktop.picture(second.window);
    desktop.input().click(onWord, 2);
    EXPECT_TRUE(
        eventually([&] { return desktop.picture(second.window).copy(word) != unselected.copy(word); }));
    const QImage selected = desktop.picture(second.window);
    desktop.input().turnWheel(onWord, FakeInput::Wheel::down, 3);
    EXPECT_TRUE(eventually([&] { return desktop.picture(second.window) != selected; }));

    ASSERT_TRUE(quorvel.toggle());
    EXPECT_TRUE(eventually([&] {
        const Window now = desktop.waitForWindow(second.window.title);
        return desktop.screenshot(now.frame) == desktop.picture(now);
    })) << "the boxes go";
    EXPECT_FALSE(quorvel.log().contains("license", Qt::CaseInsensitive))
        << "what was read stays out of the log";
}

TEST(KWinOverlay, BoxesTheWordsInPlaceAtOutputScaleTwo)
{
    WaylandDesktop desktop({.scale = 2, .size = {1300, 700}});
    RunningKWinOverlay quorvel(desktop);
    const NativeProse window = NativeProse::open(desktop, {40, 40, 1150, 330}, Shade::dark);

    ASSERT_EQ(window.picture.size(), QSize(1150, 330) * 2);
    ASSERT_TRUE(quorvel.turnOn());
    EXPECT_TRUE(eventually([&] { return window.coveredWords(desktop) == window.words.size(); }))
        << quorvel.log().toStdString();
}

TEST(KWinOverlay, ExplainsAndStopsWhereKWinRefusesItsScreenshots)
{
    WaylandDesktop desktop({.knowsQuorvel = false});
    RunningKWinOverlay quorvel(desktop);
    NativeProse::open(desktop, {40, 40, 1150, 330}, Shade::light);

    ASSERT_TRUE(quorvel.turnOn());
    desktop.waitForWindow("Quorvel"); // the alert, which says how to install Quorvel
    EXPECT_FALSE(quorvel.log().contains("painted"));
}

} // namespace
} // namespace quorvel::test
