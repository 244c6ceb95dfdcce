/*
 * Renders pages in a real headless browser and checks the result, the error texts and that no
 * browser outlives its test. Pages misbehave by replacing functions such as scrollTo, setTimeout
 * or Math.max, which the capture's own scripts then run into. The fixture gives the browsers a
 * private temporary folder, whose path in their command lines identifies them. Its destructor
 * waits for processes and profiles to disappear, so every test that uses it checks the cleanup as
 * well.
 */
#include "platform/pdf/PdfDocument.h"
#include "platform/web/DevToolsConnection.h"
#include "support/Awaiting.h"
#include "support/LoopbackServer.h"
#include "support/QuickTiming.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>

#include <csignal>

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

constexpr auto didNotLoad = "The page didn’t load. Check the address and your connection.";

// Gives an empty text when the rendering succeeds, so comparing with an expected message fails
// then too. Exceptions other than Error pass through.
QString failureOf(QCoro::Task<RenderedPage> rendering)
{
    try {
        resultOf(std::move(rendering));
        return {};
    } catch (const Error& error) {
        return error.description();
    }
}

QString textOf(const RenderedPage& page)
{
    return PdfDocument::fromData(page.pdf).pageText(0).text.trimmed();
}

/// Has the browsers keep their profiles in a folder of the test's, by which they can be told from all others.
class PageRenderer : public testing::Test {
protected:
    // The browsers inherit this variable. The former folder has been stored by now, since members
    // are initialized before this body runs.
    PageRenderer() { qputenv("TMPDIR", QFile::encodeName(m_profiles.path())); }
    ~PageRenderer() override
    {
        // Waits, because processes may take a moment to end, and does so before the variable is
        // restored and the profiles' folder is deleted.
        EXPECT_TRUE(eventually([this] { return browserIsGone(); }));
        qputenv("TMPDIR", m_formerFolder);
    }

    QList<pid_t> browserProcesses() const
    {
        QList<pid_t> processes;
        for (const QString& process : QDir("/proc").entryList({"[0-9]*"})) {
            QFile commandLine("/proc/" + process + "/cmdline");
            // A process can end between the listing and this read, so one that cannot be opened is
            // passed over.
            if (commandLine.open(QFile::ReadOnly)
                && commandLine.readAll().contains(m_profiles.path().toUtf8()))
                processes.append(process.toInt());
        }
        return processes;
    }

    bool browserIsGone() const
    {
        // Both must be gone: a profile can remain after its process, and a process can run on
        // after its profile was deleted.
        return QDir(m_profiles.path()).entryList({"quorvel-browser*"}).isEmpty()
            && browserProcesses().isEmpty();
    }

private:
    // Must be read before the constructor changes the variable. If none was set, this is the
    // system's default temporary folder.
    QByteArray m_formerFolder = QFile::encodeName(QDir::tempPath());
    TemporaryFolder m_profiles;
};

TEST_F(PageRenderer, FollowsAnEndlessFeedToTheHeightLimit)
{
    // Each scroll adds posts of 1000 pixels until they reach 2000 beyond the scroll position, so
    // the page by itself has no end.
    const LoopbackServer server({{"/", {R"(<!doctype html><title>Feed</title><body style="margin:0"><script>
        let posts = 0;
        function fill() {
            while (posts * 1000 < scrollY + 2000)
                document.body.insertAdjacentHTML('beforeend', `<div style="height:1000px">post${posts++}</div>`);
        }
        const scroll = scrollTo;
        scrollTo = to => { scroll(to); fill(); };
        </script>)"}}});
    QList<RenderPhase> phases;
    double greatestProgress = 0;

    const RenderedPage page
        = resultOf(renderPage(server.url(), quickTiming(), [&](RenderPhase phase, double done) {
              phases.append(phase);
              greatestProgress = std::max(greatestProgress, done);
          }));

    EXPECT_EQ(page.title, "Feed");
    const PdfDocument pdf = PdfDocument::fromData(page.pdf);
    // Sixty posts make 60,000 pixels. At 8000 to a page that is seven and a half, hence eight
    // pages.
    ASSERT_EQ(pdf.pageCount(), 8);
    QStringList posts;
    for (int index = 0; index < pdf.pageCount(); ++index)
        posts += pdf.pageText(index).text.simplified().split(' ');
    EXPECT_EQ(posts.size(), 60);
    EXPECT_EQ(posts.last(), "post59");
    // A phase may be reported repeatedly, but none may come back after a later one.
    EXPECT_TRUE(std::ranges::is_sorted(phases));
    EXPECT_EQ(phases.last(), RenderPhase::saving);
    EXPECT_EQ(greatestProgress, 0.95);
}

TEST_F(PageRenderer, FollowsRedirectionsByScriptWhileLoadingAndWhileScrolling)
{
    // The first page moves on while it loads. The second does so when something calls setTimeout,
    // which happens once the capture scrolls.
    const LoopbackServer server({
        {"/", {"Moved<script>location = '/waiting'</script>"}},
        {"/waiting", {"Wait<script>setTimeout = () => location = '/new'</script>"}},
        {"/new", {"Arrived"}},
    });
    EXPECT_EQ(textOf(resultOf(renderPage(server.url(), quickTiming()))), "Arrived");
}

TEST_F(PageRenderer, SaysWhyAnAddressGivesNoPage)
{
    // The temporary server is gone after this line, so its address refuses connections.
    const QUrl refused = LoopbackServer({}).url();
    const LoopbackServer server({
        {"/download", {"PK", {"Content-Disposition: attachment; filename=a.zip"}}},
        {"/local", {"", {"Location: file:///etc/passwd"}, "302 Found"}},
        {"/astray", {"<script>location = '" + refused.toEncoded() + "'</script>"}},
    });

    EXPECT_EQ(failureOf(renderPage(refused, quickTiming())), didNotLoad);
    EXPECT_EQ(failureOf(renderPage(server.url("/local"), quickTiming())), didNotLoad);
    EXPECT_EQ(failureOf(renderPage(server.url("/astray"), quickTiming())), didNotLoad);
    EXPECT_TRUE(failureOf(renderPage(server.url("/download"), quickTiming())).contains("not a web page"));
}

TEST_F(PageRenderer, GivesUpOnWhatNeverAnswers)
{
    const LoopbackServer server({
        {"/silent", {.status = ""}},
        {"/hanging", {"Text<script>scrollTo = () => { for (;;); }</script>"}},
        // Every script answers well within its limit, but 84 steps down would take as many seconds.
        {"/dawdling",
         {"<body style='height:60000px'>Text<script>"
          "const wait = setTimeout; setTimeout = f => wait(f, 1000);</script>"}},
    });
    // Each timing shortens the limits for one page and keeps the others, so the message tells
    // which limit took effect.
    RenderTiming impatientLoad = quickTiming();
    impatientLoad.limits.load = 200ms;
    RenderTiming impatientScript = quickTiming();
    impatientScript.limits.script = 200ms;
    RenderTiming impatientRender = quickTiming();
    // The script limit stays as it was, since each single answer of this page comes in time; it is
    // the rendering as a whole that must be stopped.
    impatientRender.limits.load = 2s;
    impatientRender.margin = 1s;

    EXPECT_EQ(failureOf(renderPage(server.url("/silent"), impatientLoad)), didNotLoad);
    EXPECT_EQ(failureOf(renderPage(server.url("/hanging"), impatientScript)), "The page stopped responding.");
    QElapsedTimer clock;
    // Started here so that the two renderings before it do not count.
    clock.start();
    EXPECT_EQ(failureOf(renderPage(server.url("/dawdling"), impatientRender)),
              "The page took too long to read, so its capture was stopped.");
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(PageRenderer, ReadsNoMessageFromTheBrowserThatIsTooLarge)
{
    // The text alone is as long as the largest message, so with the protocol's wrapping around it
    // the message is over the limit.
    const qsizetype length = DevToolsConnection::largestMessage;
    // An expression, not the text itself: the page stays small and the long string arises in the
    // browser.
    const QByteArray huge = "'x'.repeat(" + QByteArray::number(length) + ")";
    const LoopbackServer server({
        {"/title",
         {"Text<script>Object.defineProperty(document, 'title', {get: () => " + huge + "})</script>"}},
        {"/frame", {"Text<iframe src='data:text/html," + QByteArray(length, 'x') + "'></iframe>"}},
        {"/height", {"Text<script>Math.max = () => " + huge + "</script>"}},
    });

    // A title that cannot be read is left empty and an oversized frame is tolerated, but without a
    // height the page cannot be captured, so that one fails.
    const RenderedPage titled = resultOf(renderPage(server.url("/title"), quickTiming()));
    EXPECT_EQ(titled.title, "");
    EXPECT_EQ(textOf(titled), "Text");
    EXPECT_TRUE(textOf(resultOf(renderPage(server.url("/frame"), quickTiming()))).startsWith("Text"));
    EXPECT_EQ(failureOf(renderPage(server.url("/height"), quickTiming())),
              "The page answered with more than Quorvel can read at once.");
}

TEST_F(PageRenderer, ReportsABrowserThatIsKilledMidway)
{
    const LoopbackServer server({{"/", {"Text"}}});
    const auto killBrowser = [this](RenderPhase phase, double) {
        // Waits for the reading phase so that the browser dies after the page has loaded, not
        // while it starts.
        if (phase != RenderPhase::reading)
            return;
        for (const pid_t process : browserProcesses())
            kill(process, SIGKILL);
    };
    EXPECT_TRUE(failureOf(renderPage(server.url(), quickTiming(), killBrowser)).contains("browser"));
}

TEST_F(PageRenderer, NamesThePackageWhenNoBrowserIsInstalled)
{
    // The old path is copied when the guard is made, before the next line replaces it, and is put
    // back even if the test fails.
    const auto restore = qScopeGuard([path = qgetenv("PATH")] { qputenv("PATH", path); });
    qputenv("PATH", "/nowhere");
    EXPECT_TRUE(failureOf(renderPage(QUrl("http://localhost"))).contains("chromium-headless-shell"));
}

TEST_F(PageRenderer, LeavesNothingBehindWhenTheApplicationIsKilled)
{
    const LoopbackServer server({{"/", {.status = ""}}});
    QProcess application;
    application.start(QCoreApplication::applicationDirPath() + "/../bin/quorvel-probe",
                      {"page", server.url().toString(), "never.pdf"});
    // The kill must come after a browser has started, or there would be nothing to clean up and
    // the test would prove nothing.
    ASSERT_TRUE(eventually([this] { return !browserProcesses().isEmpty(); }));
    // On Unix this cannot be caught, so no destructor of the application runs. That the browser
    // and its profile vanish even so is checked by the fixture's destructor.
    application.kill();
    application.waitForFinished();
}

} // namespace
} // namespace quorvel::test
