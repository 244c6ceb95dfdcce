/*
 * Drives ScrollCapture against a fake screen whose window is a slice of a tall picture. Scroll
 * requests move the slice, and handlers in afterMove let a test disturb the window right after a
 * chosen move. The tests then compare the recorded moves, the status, the panel and the saved
 * file. Undisturbed, the capture makes two moves up and nine down, and the numbers expected below
 * rest on that path. The Settling tests at the end check the comparison of frames and the wait for
 * a still window without the fixture.
 */
#include "capture/scroll/ScrollCapture.h"

#include "capture/CapturedFiles.h"
#include "capture/PageCapture.h"
#include "capture/scroll/CaptureHUD.h"
#include "model/ScanModel.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/settings/Settings.h"
#include "support/FakeScreen.h"
#include "support/ScriptedDialogs.h"
#include "support/TallPicture.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QCoro/QCoroTimer>
#include <QDir>
#include <QSemaphore>
#include <QThreadPool>

namespace quorvel::test {
namespace {

using testing::ElementsAre;

constexpr int width = 480;
constexpr int pageHeight = 1000;

/// A window 200 points tall over a page of 1000, scrolled to its middle.
class ScrollCaptureTest : public testing::Test {
protected:
    ScrollCaptureTest()
    {
        // Files left by an earlier test would upset the count in savedPageSize and the checks that
        // nothing was saved.
        QDir(CapturedFiles::folder()).removeRecursively();
        screen.picture = [this](quint32) { return isOpen ? tallPicture(width, top, viewHeight) : QImage(); };
        screen.scrolled = [this](int points) {
            // A refused scroll is not recorded, so it does not use up a number in afterMove.
            if (isCovered)
                return false;
            // Positive points go up. From row 400 the first move of 2000 is clamped to row 0;
            // moves of -120 go down and stop at row 800 while the window is 200 high.
            top = std::clamp(top - points, 0, pageHeight - viewHeight);
            moves.append(points);
            // The move is appended first, so the numbers begin at 1. The handler runs after the
            // window has moved and before the capture hears of it, so the next picture already
            // shows what the handler changed. Moves without a handler get a function that does
            // nothing, since calling an empty std::function would throw.
            afterMove.value(moves.size(), [] {})();
            return true;
        };
        QObject::connect(&capture, &ScrollCapture::activationRequested, [this] { ++activations; });
    }

    ~ScrollCaptureTest() override
    {
        // This body runs before the members are destroyed, while the event loop can still finish a
        // capture that uses screen and model.
        EXPECT_TRUE(eventually([this] { return screen.cameraCount == 0; }));
        // Outlasts the pause of an ended capture, whose coroutine frame would otherwise count as a leak.
        QCoro::waitFor(QCoro::sleepFor(std::chrono::milliseconds(20)));
    }

    void startOnTheWindow()
    {
        // Started first, so that the window comes to the front of a capture already waiting for
        // it.
        capture.start();
        screen.activate({.id = 1, .appName = "A/B", .frame = {0, 0, width, 200}});
    }

    /// Nothing of an ended capture is left once its camera is gone.
    testing::AssertionResult endsWith(const QString& status)
    {
        const bool ended = eventually(
            [&] { return !capture.isOn() && screen.cameraCount == 0 && capture.status() == status; });
        // The actual status goes into the failure message, as a wrong status and a timeout would
        // look the same without it.
        return testing::AssertionResult(ended && !hud().isVisible()) << capture.status().toStdString();
    }

    static CaptureHUD& hud()
    {
        // The fixture holds no pointer to the panel, so it is looked up by type. The list includes
        // hidden widgets, which endsWith relies on when it asks whether the panel is visible.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<CaptureHUD*>(window))
                return *found;
        }
        throw Error("There is no panel");
    }

    static QStringList savedFiles() { return QDir(CapturedFiles::folder()).entryList(QDir::Files); }

    /// In points, half a point to the pixel.
    QSizeF savedPageSize() const
    {
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
        EXPECT_THAT(savedFiles(), testing::SizeIs(1));
        // The slash in "A/B" cannot stand in a file name, so a dash is expected in its place.
        EXPECT_TRUE(model.selection().value().fileName().startsWith("A-B page 20"));
        return PdfDocument::fromFile(model.selection().value().toLocalFile()).geometry(0).shownSize();
    }

    // These three are atomic so that screen.picture may read them on another thread than the one
    // that scrolls.
    std::atomic<int> top = 400;
    std::atomic<int> viewHeight = 200;
    std::atomic<bool> isOpen = true;
    bool isCovered = false;
    QList<int> moves;
    QHash<qsizetype, std::function<void()>> afterMove; ///< by the number of the move, from 1
    QString text;
    int activations = 0;

    // The order matters from here on: settings lies in folder, model refers to the engine,
    // settings and dialogs, and capture comes last, so it is destroyed first, while everything it
    // was given still exists.
    const TemporaryFolder folder;
    CoreEngine engine;
    Settings settings{folder.path("settings")};
    ScriptedDialogs dialogs;
    /// Reads nothing: recognising the blots would take far longer than the capture.
    ScanModel model{engine, settings, dialogs, [](const auto&...) { return DocumentText::Extracted(); }};
    FakeScreen screen;
    PageCapture pageCapture{model, screen, dialogs};
    // The window's text is whatever the test put in text; with none, the capture has to scroll.
    ScrollCapture capture{
        model,
        screen,
        pageCapture,
        [this](const TrackedWindow&, std::stop_token) { return ScrollCapture::WindowContents{.text = text}; },
        {.afterScrolling = {}, .betweenLooks = std::chrono::milliseconds(1)}};
};

} // namespace

TEST_F(ScrollCaptureTest, ScrollsFromTopToBottomAndRecoversFromALostFrame)
{
    // One word fewer than the thirty that are taken as text without scrolling.
    text = QString("word ").repeated(29);
    // Move 4 leads to row 240 and this pushes the window on to 340. The page so far ends at row
    // 320, so the new frame shares no row with it.
    afterMove[4] = [this] { top += 100; };
    startOnTheWindow();
    ASSERT_TRUE(endsWith({}));

    // 2000 and 4000 make sure of the top. After the lost frame, 60 goes back up to row 280, which
    // has 40 rows in common with the page again. Then -120 leads to 400, 520, 640, 760 and 800,
    // and two more moves without effect show that this is the end.
    EXPECT_THAT(moves, ElementsAre(2000, 4000, -120, -120, 60, -120, -120, -120, -120, -120, -120, -120));
    EXPECT_EQ(savedPageSize(), QSizeF(width, pageHeight) / 2);
    EXPECT_EQ(activations, 1);
}

TEST_F(ScrollCaptureTest, TakesThirtyWordsOfTextWithoutScrolling)
{
    // A no-break space followed by a line break separates two words, and both characters must
    // reach the file unchanged.
    text = QString("wörd\u00A0\n").repeated(30);
    startOnTheWindow();
    ASSERT_TRUE(eventually([&] { return model.selection().has_value(); }));
    EXPECT_TRUE(endsWith({}));
    EXPECT_TRUE(model.selection()->fileName().startsWith("A-B window 20"));
    EXPECT_EQ(contentsOf(model.selection()->toLocalFile()), text.toUtf8());
    EXPECT_TRUE(moves.isEmpty());
}

TEST_F(ScrollCaptureTest, DoesNotStartWhereNoInputCanBeSent)
{
    screen.available = false;
    // Returns with the capture off and the reason in the status, without waiting for a window.
    capture.start();
    EXPECT_FALSE(capture.isOn());
    EXPECT_EQ(capture.status(), "Scroll Capture needs an X11 session.");
}

TEST_F(ScrollCaptureTest, WaitsWhileQuorvelCoversTheWindowButStopsForAnother)
{
    // After move 3 the window shows rows 120 to 320. From then on scrolls are refused, so the page
    // stays at 320 rows, which is 1.6 windows of 200.
    afterMove[3] = [this] {
        screen.activateQuorvel();
        isCovered = true;
    };
    startOnTheWindow();
    ASSERT_TRUE(eventually([&] { return isCovered && shownNames(hud()).contains("1.6 screens captured"); }));
    EXPECT_TRUE(shownNames(hud()).contains("Scrolling A/B… leave the mouse"));

    // No window is activated here, so a scroll that goes through again is enough to resume. The
    // handler for move 4 has to be set before the event loop runs, as that move may come at once.
    isCovered = false;
    afterMove[4] = [this] { screen.activate({.id = 2}); };
    EXPECT_TRUE(endsWith("Stopped: another window came to the front. Click Scroll Capture to start again."));
    EXPECT_EQ(moves.size(), 4);
    // Stopping for another window drops the 320 rows, unlike Stop Here or a window that closes.
    EXPECT_TRUE(savedFiles().isEmpty());
}

TEST_F(ScrollCaptureTest, HaltsWhenTheSizeChangesAndKeepsWhatItHas)
{
    // The frame after move 4 has 300 rows and does not fit. What is kept are the frames at rows 0
    // and 120, which end at row 320, or 160 points.
    afterMove[4] = [this] { viewHeight = 300; };
    startOnTheWindow();
    ASSERT_TRUE(eventually([&] {
        return capture.status() == "The window changed size. Click Stop Here to keep what was captured.";
    }));
    EXPECT_TRUE(capture.isOn());

    click(hud(), "Stop Here");
    ASSERT_TRUE(endsWith({}));
    EXPECT_EQ(savedPageSize().height(), 320 / 2);
}

TEST_F(ScrollCaptureTest, KeepsWhatItHasWhenTheWindowCloses)
{
    // There is no picture after move 4, so the page ends with the frame of move 3. Unlike a
    // changed size, this saves without a click.
    afterMove[4] = [this] {
        isOpen = false;
        screen.close(1);
    };
    startOnTheWindow();
    ASSERT_TRUE(endsWith({}));
    EXPECT_EQ(savedPageSize().height(), 320 / 2);
}

TEST_F(ScrollCaptureTest, EndsWithNothingWhenTheWindowClosesOnTheWayUp)
{
    // Move 1 is still looking for the top, and frames from the way up are not part of the page, so
    // there is nothing to save.
    afterMove[1] = [this] {
        isOpen = false;
        screen.close(1);
    };
    startOnTheWindow();
    ASSERT_TRUE(endsWith({}));
    EXPECT_EQ(moves.size(), 1);
    EXPECT_TRUE(savedFiles().isEmpty());
}

TEST_F(ScrollCaptureTest, SaysWhyItCouldNotSave)
{
    // A plain file in the place of the folder makes the save fail. Its parent must exist before
    // the file can be created.
    QDir().mkpath(QFileInfo(CapturedFiles::folder()).path());
    QFile blocker(CapturedFiles::folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    startOnTheWindow();
    EXPECT_TRUE(endsWith("Couldn’t save the page: Not a directory"));
    // Left behind, the file would stay in the way of later tests: removeRecursively in the fixture
    // clears a directory, not a plain file.
    blocker.remove();
}

TEST_F(ScrollCaptureTest, AFailedSaveLeavesTheStatusOfTheNextCaptureAlone)
{
    QDir().mkpath(QFileInfo(CapturedFiles::folder()).path());
    QFile blocker(CapturedFiles::folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    afterMove[4] = [this] { viewHeight = 300; };
    startOnTheWindow();
    ASSERT_TRUE(eventually([&] { return capture.status().startsWith("The window changed size."); }));

    // The save waits for the pool's only thread until the next capture has begun.
    QThreadPool& pool = *QThreadPool::globalInstance();
    // The thread count is read here, before it is set to 1, and put back however the test is left,
    // as the whole process shares this pool.
    const auto restorePool
        = qScopeGuard([&, threads = pool.maxThreadCount()] { pool.setMaxThreadCount(threads); });
    pool.setMaxThreadCount(1);
    QSemaphore maySave;
    pool.start([&] { maySave.acquire(); });
    click(hud(), "Stop Here");
    EXPECT_EQ(capture.status(), "Saving the page…");
    // Takes the old window from the front, so that the new capture has to wait for one.
    screen.activateQuorvel();
    capture.start();
    const QString waiting = capture.status();
    maySave.release();
    pool.waitForDone();
    // waitForDone blocks this thread, so the outcome of the failed save may still be queued for
    // it. The event loop has to run to give that outcome its chance to change the status.
    QCoro::waitFor(QCoro::sleepFor(std::chrono::milliseconds(100)));
    EXPECT_EQ(capture.status(), waiting);
    EXPECT_TRUE(capture.isOn());

    capture.done();
    EXPECT_TRUE(endsWith({}));
    blocker.remove();
}

TEST_F(ScrollCaptureTest, CancellingDuringTheLastStitchSavesNothingAndSparesTheNextCapture)
{
    // After move 11 the capture would save by itself. It looks at the front window once more, with the frame
    // settled, and then stitches: from that look on, the pool's only thread is kept busy.
    QThreadPool& pool = *QThreadPool::globalInstance();
    const auto restorePool
        = qScopeGuard([&, threads = pool.maxThreadCount()] { pool.setMaxThreadCount(threads); });
    pool.setMaxThreadCount(1);
    QSemaphore mayStitch;
    bool isStitching = false;
    // Two moves up, seven down to row 800 and two without effect make 11.
    afterMove[11] = [&] {
        screen.onFrontWindow = [&] {
            // Blocks the pool once, however often the front window is asked for. A second blocker
            // would get no release, and waitForDone would hang.
            if (!std::exchange(isStitching, true))
                pool.start([&] { mayStitch.acquire(); });
        };
    };
    startOnTheWindow();
    ASSERT_TRUE(eventually([&] { return isStitching; }));

    click(hud(), "Cancel");
    // The hook refers to locals of this test, which are gone by the time the fixture's destructor
    // runs the event loop.
    screen.onFrontWindow = [] {};
    screen.activateQuorvel();
    capture.start();
    mayStitch.release();
    pool.waitForDone();
    // Delivers what the finished stitch posted to this thread. The panel must still show the empty
    // page of the new capture afterwards.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(capture.isOn());
    EXPECT_TRUE(shownNames(hud()).contains("0.0 screens captured"));

    capture.done();
    EXPECT_TRUE(endsWith({}));
    EXPECT_EQ(moves.size(), 11);
    EXPECT_TRUE(savedFiles().isEmpty());
}

TEST(Settling, FramesAreAlikeWhileAtMostOneSampleInAThousandChanged)
{
    using stitching::Frame;
    // 7000 bytes: every seventh is a sample, so 1000 samples in all.
    const Frame still{1000, 7, QByteArray(7000, 0)};
    // Works on a copy: writing through operator[] detaches the bytes, so still keeps its zeros.
    const auto changed = [&](std::initializer_list<int> indices, int by) {
        Frame frame = still;
        for (const int index : indices)
            frame.pixels[index] = static_cast<char>(by);
        return frame;
    };
    // A sample counts as changed from a difference of 25 on; 24 does not count. Indices 0, 7 and
    // 700 are samples, while 1 to 6, 8 and 6999 are not. One changed sample in 1000 is allowed and
    // two are too many, also when one of them is the last, 6993 = 7 × 999. The last two frames
    // differ in shape, the first of them with the very same bytes.
    const struct {
        Frame other;
        bool alike;
    } cases[] = {
        {still, true},
        {changed({1, 2, 3, 4, 5, 6, 8, 6999}, 255), true},
        {changed({0}, 25), true},
        {changed({0, 7}, 25), false},
        {changed({0, 7, 14, 700}, 24), true},
        {changed({6993, 700}, 200), false},
        {Frame{700, 10, still.pixels}, false},
        {Frame{1000, 8, QByteArray(8000, 0)}, false},
    };
    for (const auto& [other, alike] : cases)
        EXPECT_EQ(quorvel::alike(still, other), alike);
    // Frames without a single sample count as alike.
    EXPECT_TRUE(quorvel::alike(Frame{}, Frame{}));
}

TEST(Settling, AStillWindowSettlesOnItsSecondPictureAndAStopTakesNone)
{
    FakeScreen screen;
    int taken = 0;
    screen.picture = [&](quint32) {
        ++taken;
        return tallPicture(width, 0, 100);
    };
    const ScrollTiming timing{{}, {}};
    EXPECT_TRUE(QCoro::waitFor(settledFrame(screen.camera({}), timing, {})));
    // One picture to begin with and a second like it to confirm.
    EXPECT_EQ(taken, 2);

    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(QCoro::waitFor(settledFrame(screen.camera({}), timing, stop.get_token())));
    EXPECT_EQ(taken, 2);
}

TEST(Settling, TakesTheFourteenthPictureOfAWindowThatNeverRests)
{
    FakeScreen screen;
    int taken = 0;
    // Each picture is 7 rows further on than the one before, so no two neighbours are alike. The
    // first starts at row 7 and the fourteenth at row 98, and that last frame is returned rather
    // than none.
    screen.picture = [&](quint32) { return tallPicture(width, 7 * ++taken, 100); };
    const auto frame = QCoro::waitFor(settledFrame(screen.camera({}), {{}, {}}, {}));
    EXPECT_EQ(taken, 14);
    EXPECT_EQ(frame.value().pixels, stitching::Frame::fromImage(tallPicture(width, 7 * 14, 100))->pixels);
}

} // namespace quorvel::test
