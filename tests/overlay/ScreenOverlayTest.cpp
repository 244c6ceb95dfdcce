/*
 * Runs a ScreenOverlay against a fake screen, a fake clock and a recogniser that takes the text
 * from the picture itself. Time moves only when a test advances the clock; captures and readings
 * then run on the global thread pool, and their results come back as posted events, which settle()
 * delivers. What the picture holds and when a reading may end are each guarded by a mutex, so a
 * test can change the window in the middle of a recognition.
 */
#include "overlay/ScreenOverlay.h"

#include "model/ScanModel.h"
#include "platform/Error.h"
#include "platform/settings/Settings.h"
#include "support/FakeClock.h"
#include "support/FakeScreen.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThreadPool>

#include <mutex>

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

const TrackedWindow editor{.id = 1, .appName = "Editor", .frame = {10, 20, 400, 300}};
const TrackedWindow terminal{.id = 2, .appName = "Terminal", .frame = {50, 60, 500, 200}};

/// A screenshot carries its text with it, and each of its lines continues on the next.
ScreenScanner::Reading readingOf(const QImage& picture)
{
    ScreenScanner::Reading reading;
    reading.lines = picture.text("shown").split('\n');
    for (const QString& line : reading.lines) {
        RecognizedText text{line, {}};
        for (int column = 0; column < line.size(); ++column)
            text.characterBoxes += QRectF(0.02 * column, 0.1 * reading.candidates.size(), 0.02, 0.05);
        reading.candidates += text;
        reading.joins += true;
        reading.strips.emplaceBack();
    }
    return reading;
}

class ScreenOverlayTest : public testing::Test {
protected:
    ScreenOverlayTest()
    {
        // Captures run on other threads, so the picture is copied under the lock that show() takes
        // to replace it.
        screen.picture = [this](quint32) {
            const std::scoped_lock lock(m_pictureMutex);
            ++captures;
            return m_picture;
        };
        setWords({"fox", "lazy dog"});
        show("a fox", 0);
        screen.activate(editor);
    }

    ~ScreenOverlayTest() override
    {
        // The overlay goes first, and the work it has left in the pool is waited for while the
        // mutexes and counters that this work uses still exist.
        overlay.reset();
        settle();
    }

    void setWords(const QStringList& words)
    {
        model.setTermsText(words.join('\n'));
        // The words take effect only after a typing pause, which runs in real time and not on the
        // fake clock.
        ASSERT_TRUE(test::eventually([&] { return model.terms() == words; }));
    }

    /// Pictures differ by as many of their hundred rows as their `darkRows` do.
    void show(const QString& text, int darkRows)
    {
        const std::scoped_lock lock(m_pictureMutex);
        m_picture = QImage(100, 100, QImage::Format_RGB32);
        m_picture.fill(Qt::white);
        QPainter(&m_picture).fillRect(0, 0, 100, darkRows, Qt::black);
        m_picture.setText("shown", text);
    }

    /// Sees through all background work: at most two scans of three steps each.
    static void settle()
    {
        for (int step = 0; step < 8; ++step) {
            // Finished work posts an event, and handling that event may start the next piece of
            // work, so the two calls have to alternate.
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents();
        }
    }

    void start()
    {
        overlay->start();
        settle();
    }

    void pass(std::chrono::milliseconds duration)
    {
        // Small steps let work that falls due finish before time goes on, so timers it starts
        // begin at the right moment. A duration that is no multiple of 50 ms is rounded up.
        for (auto passed = 0ms; passed < duration; passed += 50ms) {
            clock.advance(50ms);
            settle();
        }
    }

    /// Goes on to the next scan, and lets `event` happen in the middle of its recognition.
    void whileReading(const std::function<void()>& event)
    {
        // The recogniser raises `readings` before it asks for this mutex, so a risen count means
        // that it is waiting inside. The picture must have changed beforehand, or nothing would be
        // read. The lock has to go before settle(), which would otherwise wait for the blocked
        // reading forever.
        std::unique_lock hold(m_readerMutex);
        const int before = readings;
        clock.advance(700ms);
        EXPECT_TRUE(test::eventually([&] { return readings > before; }));
        event();
        hold.unlock();
        settle();
    }

    qsizetype boxCount() const { return overlay->panel().view().boxes().size(); }

private:
    std::mutex m_pictureMutex;
    QImage m_picture;
    std::mutex m_readerMutex;

protected:
    std::atomic<int> captures = 0;
    std::atomic<int> readings = 0;
    std::atomic<bool> readingFails = false;
    std::atomic<bool> readingBreaks = false; ///< with an exception that is not an Error
    test::TemporaryFolder folder;
    Settings settings{folder.path("settings")};
    test::ScriptedDialogs dialogs;
    CoreEngine engine;
    ScanModel model{engine, settings, dialogs};
    test::FakeScreen screen;
    test::FakeClock clock;
    // Declared last, because its recogniser uses the members above and its constructor takes the
    // model, screen, clock and dialogs.
    std::unique_ptr<ScreenOverlay> overlay
        = std::make_unique<ScreenOverlay>(model, screen, clock, dialogs, [this](const QImage& picture) {
              ++readings;
              const std::scoped_lock lock(m_readerMutex);
              // The flags are looked at once the lock is held, so an event during whileReading()
              // can still decide how that reading ends.
              if (readingFails)
                  throw Error("No recogniser");
              if (readingBreaks)
                  throw std::bad_alloc();
              return readingOf(picture);
          });
};

TEST_F(ScreenOverlayTest, MarksAndCountsTheFrontWindowUntilStopped)
{
    show("fox and fox and a lazy\ndog", 0);
    start();
    // A second start must not begin another round of scans; the count of captures below would show
    // it.
    start();
    EXPECT_EQ(overlay->status(), "3 matches in Editor");
    EXPECT_THAT(overlay->termCounts(), ElementsAre(2, 1));
    EXPECT_EQ(boxCount(), 4) << "a match over two lines has two boxes";
    EXPECT_TRUE(overlay->panel().isVisible());
    EXPECT_EQ(overlay->panel().geometry(), editor.frame.toRect());

    pass(7s);
    // One capture at the start and one every 700 ms: 1 + 7000 / 700 = 11.
    EXPECT_EQ(captures, 11);
    EXPECT_EQ(readings, 1) << "the window has not changed";

    overlay->stop();
    EXPECT_EQ(overlay->status(), "");
    EXPECT_THAT(overlay->termCounts(), IsEmpty());
    EXPECT_EQ(overlay->countsApp(), "Editor");
    EXPECT_FALSE(overlay->panel().isVisible() || screen.watchingWheel);
    EXPECT_EQ(clock.timerCount(), 0);
}

TEST_F(ScreenOverlayTest, KeepsItsCountsWhileQuorvelIsInFront)
{
    screen.activateQuorvel();
    start();
    EXPECT_EQ(overlay->status(), "Looking for words…");

    screen.activate(editor);
    pass(100ms);
    EXPECT_EQ(overlay->status(), "1 match in Editor");

    screen.activateQuorvel();
    pass(1s);
    EXPECT_FALSE(overlay->panel().isVisible());
    EXPECT_THAT(overlay->termCounts(), ElementsAre(1, 0));
    setWords({"fox", "cat"});
    // The count of "lazy dog" goes with its word. "cat" has none yet, since no window has been
    // matched while Quorvel is in front, so the list is shorter than the words.
    EXPECT_THAT(overlay->termCounts(), ElementsAre(1)) << "no word takes over another's count";

    screen.activate(editor);
    pass(100ms);
    EXPECT_TRUE(overlay->panel().isVisible());
    EXPECT_EQ(boxCount(), 1);
}

TEST_F(ScreenOverlayTest, KeepsTheBoxesThroughAMinorChangeOnly)
{
    start();
    // Two dark rows of a hundred are a minor change, so the old box stays until the new reading is
    // there. The fifty rows below are a major one, and clear the boxes before the reading ends.
    show("a fox, a fox", 2);
    whileReading([&] { EXPECT_EQ(boxCount(), 1); });
    EXPECT_EQ(boxCount(), 2);

    show("nothing", 50);
    whileReading([&] { EXPECT_EQ(boxCount(), 0); });
    EXPECT_EQ(overlay->status(), "No matches in Editor");
}

TEST_F(ScreenOverlayTest, ReadsAgainWhenTheOldPictureReturnsAfterAFailedReading)
{
    start();
    show("other", 50);
    readingFails = true;
    pass(700ms);
    EXPECT_EQ(boxCount(), 0);

    readingFails = false;
    // This is the picture that was last read with success. Compared with that reading alone it
    // would seem unchanged, and the boxes cleared in between would not return.
    show("a fox", 0);
    pass(700ms);
    EXPECT_EQ(boxCount(), 1);
}

TEST_F(ScreenOverlayTest, ReadsOnAfterAnyFailure)
{
    start();
    show("fox fox", 50);
    readingBreaks = true;
    pass(700ms);
    EXPECT_EQ(boxCount(), 0);
    // The failed reading clears the boxes, which no longer fit the picture, but the last counts
    // remain. The same picture is then tried again at the next scan.
    EXPECT_EQ(overlay->status(), "1 match in Editor");

    readingBreaks = false;
    pass(700ms);
    EXPECT_EQ(boxCount(), 2);
    EXPECT_EQ(overlay->status(), "2 matches in Editor");
}

TEST_F(ScreenOverlayTest, SaysSoWhenTheWindowManagerDoesNotTellTheFrontWindow)
{
    screen.tellsFront = false;
    start();
    EXPECT_EQ(overlay->status(), "Your window manager doesn’t say which window is in front");
    EXPECT_EQ(captures, 0);

    // The overlay has stayed on, so it picks up the front window without another start.
    screen.tellsFront = true;
    screen.activateQuorvel();
    pass(100ms);
    EXPECT_EQ(overlay->status(), "Looking for words…");
    screen.activate(editor);
    pass(100ms);
    EXPECT_EQ(overlay->status(), "1 match in Editor");
}

TEST_F(ScreenOverlayTest, ScrollingClearsTheBoxesUntilItHasBeenQuiet)
{
    start();
    // Half way to the next scan, so that without the wheel it would fall due after the next 350
    // ms. One capture by then shows that the turn has put it off.
    pass(350ms);
    screen.turnWheel();
    EXPECT_EQ(boxCount(), 0);
    model.setColor("#112233", 0);
    pass(350ms);
    EXPECT_EQ(captures, 1);
    EXPECT_EQ(boxCount(), 0) << "a new colour brings no old boxes back";
    pass(700ms);
    EXPECT_EQ(boxCount(), 1);

    // However long ago the turn was when the recognition ends, it was of the picture before.
    show("fox fox", 50);
    // The picture being read has two matches and the one after the turn has three, so a count of 3
    // shows that the overtaken reading was dropped.
    whileReading([&] {
        screen.turnWheel();
        clock.advance(500ms);
        show("fox fox fox", 90);
    });
    EXPECT_EQ(boxCount(), 3);
}

TEST_F(ScreenOverlayTest, FollowsMovesAndClearsOnResizing)
{
    start();
    TrackedWindow window = editor;
    // A move keeps the size, and the boxes are relative to the frame, so they go along. A new
    // width may shift the text, so the boxes go until the window is read again.
    window.frame.translate(30, 40);
    screen.activate(window);
    pass(100ms);
    EXPECT_EQ(overlay->panel().geometry(), window.frame.toRect());
    EXPECT_EQ(boxCount(), 1);

    window.frame.setWidth(600);
    screen.activate(window);
    pass(100ms);
    EXPECT_EQ(boxCount(), 0);
    pass(500ms);
    EXPECT_EQ(boxCount(), 1);
}

TEST_F(ScreenOverlayTest, DropsTheReadingOfAWindowThatLeftAndTurnsToTheNextAtOnce)
{
    start();
    QStringList statuses;
    QObject::connect(overlay.get(), &ScreenOverlay::changed, [&] { statuses += overlay->status(); });
    show("fox fox", 50);
    whileReading([&] {
        screen.close(editor.id);
        screen.activate(terminal);
        show("lazy dog", 50);
        clock.advance(100ms);
    });
    // The only change told is the new window's single match. The two matches read for the editor
    // never show, and time does not move on after the event, so the next scan needs no waiting.
    EXPECT_THAT(statuses, ElementsAre("1 match in Terminal"));
}

TEST_F(ScreenOverlayTest, MatchesTheSameReadingAgainForOtherWordsOptionsAndColors)
{
    show("Fox and dog", 0);
    start();
    setWords({"dog", "fox"});
    settle();
    EXPECT_THAT(overlay->termCounts(), ElementsAre(1, 1));
    model.setOptions({.caseSensitive = true});
    settle();
    // "fox" no longer matches "Fox", while "dog" still does; the counts follow the new order of
    // the words.
    EXPECT_THAT(overlay->termCounts(), ElementsAre(1, 0));
    model.setColor("#112233", 0);
    settle();
    EXPECT_EQ(overlay->panel().view().colors().value(0), QColor("#112233"));

    setWords({});
    settle();
    pass(700ms);
    EXPECT_EQ(overlay->status(), "Add words in the Quorvel window");
    EXPECT_THAT(overlay->termCounts(), IsEmpty());
    EXPECT_EQ(boxCount(), 0);
    // Everything above came from the first capture, and without words a whole scan interval passes
    // with no further one.
    EXPECT_EQ(captures, 1);
}

TEST_F(ScreenOverlayTest, SurvivesQuickTogglesAndItsOwnEnd)
{
    start();
    show("fox fox", 50);
    whileReading([&] {
        // An even number of toggles leaves the overlay on. The readings are the first one, the one
        // interrupted here and a single one after it, however often it was restarted.
        for (int toggle = 0; toggle < 100; ++toggle)
            overlay->toggle();
    });
    EXPECT_EQ(boxCount(), 2);
    EXPECT_EQ(readings, 3) << "one scan at a time";

    show("fox", 90);
    whileReading([&] { overlay->stop(); });
    EXPECT_EQ(overlay->status(), "");
    EXPECT_EQ(boxCount(), 0);
    EXPECT_EQ(screen.cameraCount, 0);

    start();
    show("fox", 10);
    // The recogniser is still running when its overlay goes, and whileReading() then lets it
    // finish with nobody left to take the result.
    whileReading([&] { overlay.reset(); });
}

TEST_F(ScreenOverlayTest, OutlivesCaptureErrorsButExplainsWhenTheScreenCannotBeSeen)
{
    start();
    screen.picture = [](quint32) -> QImage { throw Error("Refused"); };
    pass(700ms);
    // A single failed capture keeps the boxes and raises no alert. The two alerts counted below
    // come from the screen becoming unavailable, which turns the overlay off, and from the attempt
    // to start again.
    EXPECT_EQ(boxCount(), 1);

    screen.available = false;
    pass(700ms);
    EXPECT_FALSE(overlay->isOn());
    start();
    EXPECT_FALSE(overlay->isOn());
    ASSERT_EQ(dialogs.alerts.size(), 2);
    EXPECT_THAT(dialogs.alerts[1].informativeText.toStdString(),
                testing::HasSubstr("\n\nThis needs an X11 session."));
    EXPECT_EQ(dialogs.alerts[1].buttons.size(), 1);
}

TEST(ScreenOverlay, CountsEachMatchOnceForItsWord)
{
    const auto box = [](int term, int match, bool countOnly = false) {
        return HighlightBox{term, {}, match, countOnly};
    };
    // Terms -1 and 2 lie outside the two words and are left out, though they share match 0 with
    // term 0. Term 0 has two boxes of one match and counts 1; term 1 has matches 1 and 2, the
    // first without a visible box, and counts 2.
    const QList<HighlightBox> boxes
        = {box(-1, 0), box(2, 0), box(0, 0), box(0, 0), box(1, 1, true), box(1, 2)};
    EXPECT_THAT(ScreenOverlay::counts(boxes, 2), ElementsAre(1, 2));
    EXPECT_THAT(ScreenOverlay::counts(boxes, 0), IsEmpty());
}

} // namespace
} // namespace quorvel
