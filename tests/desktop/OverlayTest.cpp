// Highlight on Screen in the real program, over a real other application.

#include "platform/desktop/x11/X11Window.h"
#include "support/ProseWindow.h"
#include "support/RunningOverlay.h"
#include "support/Testing.h"

namespace quorvel::test {
namespace {

// Members are built from top to bottom: the desktop, the program on it, then the window with the
// prose. They go in reverse, so the desktop outlives what runs on it.
class OverlayTest : public testing::Test {
protected:
    explicit OverlayTest(const DesktopOptions& options = {.size = {1400, 700}})
        : desktop(options)
    {
    }

    QImage picture() const { return desktop.screenshot(window.id); }

    bool allWordsGetCovered() const
    {
        return eventually([this] { return window.coveredWords(picture()) == window.words.size(); });
    }

    bool paintGoesAway() const
    {
        // The whole picture must equal the one kept in the window, so a single leftover pixel
        // counts as paint.
        return eventually([this] { return picture() == window.picture; });
    }

    TestDesktop desktop;
    RunningOverlay overlay{desktop, ProseWindow::soughtWords()};
    const ProseWindow window = ProseWindow::open(desktop, {.size = {1150, 200}, .lines = 5});
};

TEST_F(OverlayTest, PaintsTheWordsFollowsTheWindowAndLetsInputThrough)
{
    overlay.toggle();
    ASSERT_TRUE(allWordsGetCovered());

    // Some window managers raise a window over everything, the overlay included.
    const X11Connection& connection = desktop.connection();
    // Puts the top-level windows of the overlay's process at the bottom of the stack. The words
    // can only be covered again if the overlay comes back up by itself.
    for (const xcb_window_t child : X11Window(connection, connection.root()).children()) {
        const quint32 toTheBack = XCB_STACK_MODE_BELOW;
        if (X11Window(connection, child).processId() == overlay.processId())
            connection.perform(xcb_configure_window_checked, child, XCB_CONFIG_WINDOW_STACK_MODE, &toTheBack);
    }
    desktop.place(window.id, {100, 300}, {1250, 300});
    ASSERT_TRUE(allWordsGetCovered());
    // The overlay must not take the focus from the window that it covers.
    EXPECT_EQ(desktop.activeWindow(), window.id);

    // Word boxes are relative to the window, the pointer's place to the whole display.
    const QPoint word = desktop.geometry(window.id).topLeft() + window.words.first().center();

    // There is nothing to scroll, so only the wheel itself can make the boxes go.
    EXPECT_TRUE(eventually([&] {
        // Each try turns the wheel anew, so a turn that comes to nothing does not fail the test.
        desktop.turnWheel(word, TestDesktop::Wheel::down);
        return window.coveredWords(picture()) == 0;
    }));
    ASSERT_TRUE(allWordsGetCovered());

    // A double click that reaches the terminal selects the word.
    EXPECT_TRUE(eventually([&] {
        // No place is given, so this relies on the pointer still being over the word since the
        // wheel was turned.
        desktop.xdotool({"click", "--repeat", "2", "--delay", "1", "1"});
        return connection.ask(xcb_get_selection_owner, xcb_get_selection_owner_reply, XCB_ATOM_PRIMARY)->owner
            != XCB_NONE;
    }));
    EXPECT_FALSE(overlay.log().contains("license", Qt::CaseInsensitive))
        << "what was read stays out of the log";
}

TEST_F(OverlayTest, TogglesOnceWhileQuorvelHasTheFocusAndSurvivesAHundredToggles)
{
    // The hot key is pressed while the program's own window is active. If it acted twice, the
    // overlay would be off again and no word would get covered.
    desktop.activate(overlay.mainWindow());
    overlay.toggle();
    desktop.activate(window.id);
    ASSERT_TRUE(allWordsGetCovered());

    // The overlay is on here, and 101 is odd, so the last press leaves it off.
    desktop.xdotool({"key", "--repeat", "101", "ctrl+alt+h"});
    EXPECT_TRUE(paintGoesAway());
    // Once the overlay is off, its process must no longer have the screenshot memory mapped.
    EXPECT_TRUE(eventually([&] {
        return !contentsOf(QString("/proc/%1/maps").arg(overlay.processId())).contains("quorvel-screenshot");
    }));

    overlay.toggle();
    ASSERT_TRUE(allWordsGetCovered());
}

class ScaledOverlayTest : public OverlayTest {
protected:
    ScaledOverlayTest()
        : OverlayTest({.scale = 2, .size = {1300, 700}})
    {
    }
};

TEST_F(ScaledOverlayTest, PaintsTheWords)
{
    overlay.toggle();
    EXPECT_TRUE(allWordsGetCovered());
}

class UncompositedOverlayTest : public OverlayTest {
protected:
    UncompositedOverlayTest()
        : OverlayTest({.compositor = false})
    {
    }
};

TEST_F(UncompositedOverlayTest, OutlinesTheWordsAndHidesNothing)
{
    // A word passes when its inside is untouched and its surroundings are not. For a word at 10,10
    // of 40×12 pixels, the 38×10 at 11,11 must be unchanged, and something must differ in the
    // 40×20 at 10,10: on the one-pixel rim or in the eight rows below.
    const auto isOutlined = [&](const QImage& now, const QRect& word) {
        const QRect inside = word.adjusted(1, 1, -1, -1);
        const QRect around = word.adjusted(0, 0, 0, 8);
        return now.copy(inside) == window.picture.copy(inside)
            && now.copy(around) != window.picture.copy(around);
    };
    overlay.toggle();
    EXPECT_TRUE(eventually([&] {
        // One picture serves all words, so they are judged at the same moment.
        const QImage now = picture();
        return std::ranges::all_of(window.words, [&](const QRect& word) { return isOutlined(now, word); });
    }));

    overlay.toggle();
    EXPECT_TRUE(paintGoesAway());
}

} // namespace
} // namespace quorvel::test
