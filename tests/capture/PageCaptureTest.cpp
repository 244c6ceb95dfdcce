/*
 * Runs whole captures from a loopback server into the model and checks the listed file, the status
 * texts, the log and the dialogs. The fixture records each change of status as the capture reports
 * it, and tests wait for the capture to become idle. Addresses given as text are dropped while a
 * capture runs, whereas those passed as URLs wait their turn. Scripted dialogs and a fake screen
 * stand in for the user and the desktop.
 */
#include "capture/PageCapture.h"

#include "model/ScanModel.h"
#include "platform/settings/Settings.h"
#include "support/FakeScreen.h"
#include "support/LoopbackServer.h"
#include "support/QuickTiming.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>

namespace quorvel::test {
namespace {

using testing::ElementsAre;

class PageCaptureTest : public testing::Test {
protected:
    PageCaptureTest()
    {
        model.setTermsText("otter");
        QObject::connect(&capture, &PageCapture::changed, [this] {
            // The signal also reports progress, so a status that is merely repeated is recorded
            // once.
            if (statuses.isEmpty() || statuses.last() != capture.status())
                statuses.append(capture.status());
            greatestProgress = std::max(greatestProgress, capture.progress());
        });
    }

    bool becomesIdle()
    {
        // The capture is also idle before it begins, so at least one recorded status is required
        // as proof that it started.
        return eventually([this] { return !statuses.isEmpty() && !capture.busy(); });
    }

    const LoopbackServer server{{
        {"/?token=secret", {"<title>River/Bank</title>An otter met an otter."}},
        {"/other", {"<title>Other</title>One otter."}},
    }};
    TemporaryFolder folder;
    CoreEngine engine;
    Settings settings{folder.path("settings")};
    ScriptedDialogs dialogs;
    FakeScreen screen;
    ScanModel model{engine, settings, dialogs};
    // Declared after the model, screen and dialogs it is given, so it is destroyed before them.
    PageCapture capture{model, screen, dialogs, quickTiming()};
    QStringList statuses;
    double greatestProgress = 0;
};

TEST_F(PageCaptureTest, ListsSelectsAndCountsATypedPage)
{
    QLoggingCategory::setFilterRules("quorvel.capture.debug=true");
    testing::internal::CaptureStderr();
    // The word "secret" is put into the password, the query and the fragment, and the log must
    // show none of them. The leading space has to be tolerated.
    capture.captureAddress(" "
                           + server.url("/?token=secret#secret").toString().replace("//", "//ann:secret@"));
    capture.captureAddress(server.url("/other").toString()); // dropped
    const bool finished = becomesIdle();
    // The log is collected and the filter reset before the first assertion, which could otherwise
    // return and leave both in force for later tests.
    const std::string log = testing::internal::GetCapturedStderr();
    QLoggingCategory::setFilterRules({});

    ASSERT_TRUE(finished);
    ASSERT_EQ(model.files().size(), 1);
    const FileItem* file = model.selectedFile();
    ASSERT_TRUE(file && file->result);
    EXPECT_EQ(file->result->total, 2);
    // The slash in the title became a hyphen, and the 2 is the first digit of the year in the
    // file's time.
    EXPECT_TRUE(file->url.path().contains("/.local/share/Quorvel/Captured Pages/River-Bank 2"));
    EXPECT_THAT(statuses,
                ElementsAre("Loading 127.0.0.1…", "Reading the whole page…", "Saving the page…",
                            "Counting the words…", ""));
    EXPECT_EQ(greatestProgress, 1);
    // Progress reaches 1 during the capture and falls back to 0 once it is idle.
    EXPECT_EQ(capture.progress(), 0);
    EXPECT_THAT(log,
                testing::HasSubstr("captured " + server.url().toString().toStdString() + " to River-Bank"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("secret")));
}

TEST_F(PageCaptureTest, ShowsAFailureAndThenServesTheCaptureThatWaited)
{
    // While the failure is on show the first capture still counts as busy, so the second must not
    // have listed a file yet.
    dialogs.whileOpen = [this] {
        EXPECT_TRUE(capture.busy());
        EXPECT_TRUE(model.files().isEmpty());
    };
    // The server is a temporary that ends with this statement, after which nothing listens at its
    // address.
    capture.capture(LoopbackServer({}).url());
    QCoro::waitFor(capture.capture(server.url("/other")));

    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts[0].message, "Couldn’t capture the page");
    EXPECT_EQ(dialogs.alerts[0].informativeText,
              "The page didn’t load. Check the address and your connection.");
    // The empty status in the middle shows that the first capture ended before the second began to
    // load.
    EXPECT_THAT(statuses.mid(0, 3), ElementsAre("Loading 127.0.0.1…", "", "Loading 127.0.0.1…"));
    EXPECT_EQ(model.files().size(), 1);
    EXPECT_FALSE(capture.busy());
}

TEST_F(PageCaptureTest, BeepsAtWhatIsNoWebAddress)
{
    capture.captureAddress("ftp://example.com");
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_FALSE(capture.busy());
}

TEST_F(PageCaptureTest, AsksForTheAddressWhenNoApplicationTellsIt)
{
    QGuiApplication::clipboard()->setText("not an address");
    // Blank input leads to a prompt. The clipboard holds no address, so the prompt starts empty,
    // and with no scripted reply nothing is captured.
    capture.captureAddress(" ");
    ASSERT_EQ(dialogs.prompts.size(), 1);
    EXPECT_TRUE(dialogs.prompts[0].alert.informativeText.contains("in your browser (Ctrl+L, then Ctrl+C)"));
    EXPECT_EQ(dialogs.prompts[0].text, "");
    EXPECT_EQ(dialogs.beeps, 0);
    EXPECT_FALSE(capture.busy());

    screen.activate({1, "Firefox", {}, 0, "firefox-esr", "A page"});
    // Quorvel is in front now, yet the prompt must name the application that was active before it.
    screen.activateQuorvel();
    QGuiApplication::clipboard()->setText(" https://example.com/copied\n");
    // The typed address replaces the one offered from the clipboard, and it is the one that gets
    // captured.
    dialogs.textsToType = {server.url("/other").toString()};
    capture.captureAddress("");
    capture.captureAddress(""); // dropped
    ASSERT_TRUE(becomesIdle());
    ASSERT_EQ(dialogs.prompts.size(), 2);
    EXPECT_TRUE(dialogs.prompts[1].alert.informativeText.contains("in Firefox ("));
    EXPECT_EQ(dialogs.prompts[1].text, "https://example.com/copied");
    EXPECT_EQ(model.files().size(), 1);
}

TEST_F(PageCaptureTest, EndsQuietlyWhenDestroyedMidway)
{
    auto doomed = std::make_unique<PageCapture>(model, screen, dialogs, quickTiming());
    auto running = doomed->capture(server.url("/other"));
    auto waiting = doomed->capture(server.url("/other"));
    // One capture is under way and one is waiting. Both tasks must still complete, or whoever
    // awaits them would hang.
    doomed.reset();

    EXPECT_TRUE(eventually([&] { return running.isReady() && waiting.isReady(); }));
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

} // namespace
} // namespace quorvel::test
