// Highlight on Screen: the real program over real applications, on a desktop of their own.

#include "Measuring.h"

#include "platform/Error.h"
#include "platform/desktop/x11/X11Screen.h"
#include "support/NativeProse.h"
#include "support/ProseWindow.h"
#include "support/RunningOverlay.h"
#include "support/Waiting.h"

#include <linux/input-event-codes.h>
#include <unistd.h>

namespace quorvel::bench {
namespace {

using namespace std::chrono_literals;
using namespace test;
using Application = ProseWindow::Application;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using Shade = ProseWindow::Shade;

// The waits and limits below take this as the period of the overlay's timer.
constexpr auto scanInterval = 700ms;

void pass(std::chrono::milliseconds duration)
{
    // Keeps handling events while it waits, which a plain sleep would not.
    QTest::qWait(static_cast<int>(duration.count()));
}

double processorSeconds(qint64 processId)
{
    // After the program's name come its state and ten more fields, then its user and system time.
    const QByteArrayList fields
        = contentsOf(QString("/proc/%1/stat").arg(processId)).split(')').last().simplified().split(' ');
    return (fields[11].toDouble() + fields[12].toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Shows known words in a window, turns the overlay on and counts the words that its boxes cover in
// a screenshot. Each shade gets a fresh desktop and overlay, so that nothing painted for one can
// count for the other.
void measureCoverage(const QString& name, Application application)
{
    for (const Shade shade : {Shade::light, Shade::dark}) {
        TestDesktop desktop;
        RunningOverlay overlay(desktop, ProseWindow::soughtWords());
        const ProseWindow window = ProseWindow::open(desktop, {application, shade});
        overlay.toggle();
        overlay.waitForPainting();
        // The first painting may not be the last, so the picture is taken a little later.
        pass(500ms);

        // Of 200 visible words, at least 196 must be covered.
        report({"Overlay, matches boxed in " + name + (shade == Shade::dark ? ", dark" : ", light"),
                double(window.coveredWords(desktop.screenshot(window.id))), "visible",
                double(window.words.size()), "words", 0.98, Figure::Aim::atLeast});
    }
}

/// A desktop that gives a scale of its own to each of two monitors, as Plasma does on X11. As Xvfb has it, a
/// monitor of the whole display at scale 1 lies under both, as a mirrored projector would.
struct MixedScales {
    // The two monitors stand side by side: 2560 and 1920 make the 4480 of the whole. The desktop
    // is declared before the overlay, which runs on it and must end first.
    TestDesktop desktop{
        {.monitors
         = {{"whole", {0, 0, 4480, 1600}}, {"A", {0, 0, 2560, 1600}}, {"B", {2560, 0, 1920, 1080}}}}};
    // Qt matches these scales to monitors by name; the one called whole is not listed.
    RunningOverlay overlay{desktop, ProseWindow::soughtWords(), {{"QT_SCREEN_SCALE_FACTORS", "A=2;B=1"}}};
};

// Covers the same count as measureCoverage, but with one window and no choice of shade.
void measureMixedScales(const QString& name, Application application)
{
    MixedScales layout;
    const ProseWindow window = ProseWindow::open(layout.desktop, {application});
    layout.overlay.toggle();
    layout.overlay.waitForPainting();
    pass(500ms);

    report({"Overlay, matches boxed in " + name + ", scale 2 beside 1",
            double(window.coveredWords(layout.desktop.screenshot(window.id))), "visible",
            double(window.words.size()), "words", 0.98, Figure::Aim::atLeast});
}

/// The farthest that an edge of the panel lies from that of the window, over places that are odd and even.
void measurePanelPlacement(const QString& scale)
{
    TestDesktop desktop{{.monitors = {{"A", {0, 0, 2560, 1600}}}}};
    RunningOverlay overlay(desktop, ProseWindow::soughtWords(), {{"QT_SCREEN_SCALE_FACTORS", "A=" + scale}});
    // A terminal that runs cat waits for input, so its content stays as it is.
    const auto window = desktop.open("target", "xterm", {"-T", "target", "-geometry", "80x24", "-e", "cat"});
    overlay.toggle();

    int worst = 0;
    for (int place = 0; place < 8; ++place) {
        // Odd steps and sizes that grow by one make the edges alternate between odd and even:
        // place 1 is at 237, 141 with 701 by 401, and place 7 still ends within the monitor. At
        // scale 1.5 such edges can fall between whole units, where rounding shows.
        desktop.place(window, QPoint(100, 50) + QPoint(137, 91) * place, {700 + place, 400 + place});
        // Read back from the desktop, as a window may not get just the place and size that were
        // asked for.
        const QRect frame = desktop.geometry(window);
        // What counts is where it comes to rest, right or not.
        std::ignore = eventually([&] { return overlay.panelGeometry() == frame; }, 2s);
        const QRect panel = overlay.panelGeometry();
        // Comparing all four edges catches a wrong size as well as a wrong place.
        for (const int offset : {panel.left() - frame.left(), panel.top() - frame.top(),
                                 panel.right() - frame.right(), panel.bottom() - frame.bottom()})
            worst = std::max(worst, std::abs(offset));
    }
    // With a peer of 1 the ratio is the offset itself, and an aim of 0 is met only when no edge is
    // off by a pixel.
    report({"Overlay, panel against frame at scale " + scale + ", at worst", double(worst), "a pixel", 1,
            "px", 0});
}

// Turns the pages of a terminal and times how long the boxes take to follow, then leaves the
// window alone and counts what the overlay still does. The rest must come second, as it needs the
// last page painted and standing still.
void measureDelayAndRest()
{
    constexpr int pages = 7;
    constexpr int linesPerPage = 45;
    constexpr auto restingTime = 10s;

    TestDesktop desktop;
    RunningOverlay overlay(desktop, ProseWindow::soughtWords());
    // Eight files for seven changes: the first page is shown at the start, and after the seventh
    // key press the shell still waits at the last one. With a file fewer, the loop would end and
    // the window close before the rest is measured.
    for (int page = 0; page <= pages; ++page)
        desktop.home().write(QString("page%1").arg(page),
                             ProseWindow::prose(linesPerPage, 30 * page).toUtf8());
    const auto window = desktop.open("pages", "xterm",
                                     {"-T", "pages", "-fa", "DejaVu Sans Mono", "-fs", "12", "-geometry",
                                      "127x47", "-bg", "white", "-fg", "black", "-e",
                                      "for page in page?; do clear; cat $page; read line; done"});
    desktop.place(window, {40, 40}, {1280, 900});
    overlay.toggle();
    overlay.waitForPainting();

    const auto camera = X11Screen(desktop.display()).camera({.id = window, .appName = "xterm", .frame = {}});
    const QString screenshot = desktop.home().path("screenshot.png");
    // Inherited by the tesseract that is started below, whose OpenMP work then stays on one thread
    // and gives a steadier yardstick.
    qputenv("OMP_THREAD_LIMIT", "1");
    // Starts at a ratio of 0, so that the first page with any delay takes its place.
    Figure worst{"Overlay, from a change to its boxes, at worst", 0, "0.7 s + 0.7 × tesseract", 1};
    for (int page = 1; page <= pages; ++page) {
        // The changes fall in every phase of the timer.
        const auto sinceLastPainting = Clock::now() - overlay.lastPainting();
        // Waits until the timer is due and then a further 100 ms for each page number. If 1,000 ms
        // have passed since the last painting, 300 of them belong to the current period: 400
        // remain, and page 1 waits 500 in all. Page 7 adds a whole period.
        pass(scanInterval - std::chrono::ceil<std::chrono::milliseconds>(sinceLastPainting % scanInterval)
             + scanInterval * page / pages);

        // Taken before the key press, so that the terminal's own drawing counts towards the delay.
        const auto changed = Clock::now();
        desktop.press("Return");
        overlay.waitForPainting();
        pass(2 * scanInterval); // had the page been caught half drawn, it would be painted again
        const double delay = Seconds(overlay.lastPainting() - changed).count();

        camera->takePicture().save(screenshot);
        // Up to one period may pass before the change is seen, and recognition may take 0.7 of
        // tesseract's time: 2 s of tesseract gives a limit of 2.1 s. The picture is of the same
        // page, as some pages take longer to read than others.
        const double limit
            = Seconds(scanInterval).count() + 0.7 * secondsFor("tesseract", {screenshot, "-"}, 1);
        // Compares ratios, not delays, because the limit differs by page: 1.8 s of 2.1 is worse
        // than 2.0 s of 2.8.
        if (delay / limit > worst.ours / worst.peer) {
            worst.ours = delay;
            worst.peer = limit;
        }
    }
    report(worst);

    // Both counters run from the program's start, so the figures are the differences over the
    // rest.
    const qsizetype readingsBefore = overlay.readings();
    const double secondsBefore = processorSeconds(overlay.processId());
    pass(restingTime);
    // 3% of one core over 10 s allows 0.3 s of processor time.
    report({"Overlay, processor time over an unchanged window",
            processorSeconds(overlay.processId()) - secondsBefore, "one core", Seconds(restingTime).count(),
            "s", 0.03});
    // The whole number of periods in 10 s is 14. An aim of 0 means that none of those looks may
    // lead to a recognition.
    report({"Overlay, recognitions of an unchanged window", double(overlay.readings() - readingsBefore),
            "looks at it", double(restingTime / scanInterval), "times", 0});
}

/// The same figures on a headless KWin session, over a native editor.
void measureOnKWin()
{
    for (const Shade shade : {Shade::light, Shade::dark}) {
        WaylandDesktop desktop;
        RunningKWinOverlay overlay(desktop);
        const NativeProse window = NativeProse::open(desktop, {40, 40, 1280, 700}, shade, 16);
        // Throws with the overlay's log, since without it the wait for a painting would have
        // nothing to wait for.
        if (!overlay.turnOn())
            throw Error("The overlay did not start:\n" + overlay.log());
        overlay.waitForPainting();
        pass(500ms);
        report({QString("Overlay on KWin, matches boxed in mousepad, ")
                    + (shade == Shade::dark ? "dark" : "light"),
                double(window.coveredWords(desktop)), "visible", double(window.words.size()), "words", 0.98,
                Figure::Aim::atLeast});
    }

    constexpr int pages = 7;
    WaylandDesktop desktop;
    RunningKWinOverlay overlay(desktop);
    // Makes 128 lines in one document and doubles each newline, so that blank lines lie between
    // them. Page Down moves through it where the terminal showed separate files.
    const auto window = NativeProse::openEditor(
        desktop, ProseWindow::prose(16 * (pages + 1)).replace('\n', "\n\n"), Shade::light);
    desktop.place(window, {40, 40}, {1280, 700});
    desktop.activate(window);
    if (!overlay.turnOn())
        throw Error("The overlay did not start:\n" + overlay.log());
    overlay.waitForPainting();

    const QString screenshot = desktop.home().path("screenshot.png");
    qputenv("OMP_THREAD_LIMIT", "1");
    Figure worst{"Overlay on KWin, from a change to its boxes, at worst", 0, "0.7 s + 0.7 × tesseract", 1};
    for (int page = 1; page <= pages; ++page) {
        const auto sinceLastPainting = Clock::now() - overlay.lastPainting();
        // The same spread over the timer's phases as in measureDelayAndRest: 100 ms more for each
        // page.
        pass(scanInterval - std::chrono::ceil<std::chrono::milliseconds>(sinceLastPainting % scanInterval)
             + scanInterval * page / pages);

        const auto changed = Clock::now();
        desktop.input().press(KEY_PAGEDOWN);
        overlay.waitForPainting();
        // Time for a second painting, in case the first one caught the page while it scrolled; the
        // delay runs to the last one.
        pass(2 * scanInterval);
        const double delay = Seconds(overlay.lastPainting() - changed).count();

        desktop.picture(window).save(screenshot);
        const double limit
            = Seconds(scanInterval).count() + 0.7 * secondsFor("tesseract", {screenshot, "-"}, 1);
        if (delay / limit > worst.ours / worst.peer) {
            worst.ours = delay;
            worst.peer = limit;
        }
    }
    report(worst);

    constexpr auto restingTime = 10s;
    // The editor is left at its last page, and the same two limits apply as on X11.
    const qsizetype readingsBefore = overlay.readings();
    const double secondsBefore = processorSeconds(overlay.processId());
    pass(restingTime);
    report({"Overlay on KWin, processor time over an unchanged window",
            processorSeconds(overlay.processId()) - secondsBefore, "one core", Seconds(restingTime).count(),
            "s", 0.03});
    report({"Overlay on KWin, recognitions of an unchanged window",
            double(overlay.readings() - readingsBefore), "looks at it", double(restingTime / scanInterval),
            "times", 0});
}

// A section of its own, so that it can be run by name apart from the X11 figures.
const Section kwinSection("overlay-kwin", measureOnKWin);

// Each measurement makes its own desktop, so they don't depend on one another; the order is that
// of the rows.
const Section section("overlay", [] {
    measureCoverage("xterm", Application::xterm);
    measureCoverage("mousepad", Application::mousepad);
    measureCoverage("Chromium", Application::chromium);
    measureMixedScales("xterm", Application::xterm);
    measureMixedScales("mousepad", Application::mousepad);
    measureMixedScales("Chromium", Application::chromium);
    measurePanelPlacement("1.5");
    measurePanelPlacement("2");
    measureDelayAndRest();
});

} // namespace
} // namespace quorvel::bench
