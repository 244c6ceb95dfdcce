// Highlight on Screen: the real program over real applications, on a desktop of their own.

#include "Measuring.h"

#include "platform/desktop/x11/X11Screen.h"
#include "support/ProseWindow.h"
#include "support/RunningOverlay.h"
#include "support/Waiting.h"

#include <unistd.h>

namespace quorvel::bench {
namespace {

using namespace std::chrono_literals;
using namespace test;
using Application = ProseWindow::Application;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using Shade = ProseWindow::Shade;

constexpr auto scanInterval = 700ms;

void pass(std::chrono::milliseconds duration)
{
    QTest::qWait(static_cast<int>(duration.count()));
}

double processorSeconds(qint64 processId)
{
    // After the program's name come its state and ten more fields, then its user and system time.
    const QByteArrayList fields
        = contentsOf(QString("/proc/%1/stat").arg(processId)).split(')').last().simplified().split(' ');
    return (fields[11].toDouble() + fields[12].toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void measureCoverage(const QString& name, Application application)
{
    for (const Shade shade : {Shade::light, Shade::dark}) {
        TestDesktop desktop;
        RunningOverlay overlay(desktop, ProseWindow::soughtWords());
        const ProseWindow window = ProseWindow::open(desktop, {application, shade});
        overlay.toggle();
        overlay.waitForPainting();
        pass(500ms);

        report({"Overlay, matches boxed in " + name + (shade == Shade::dark ? ", dark" : ", light"),
                double(window.coveredWords(desktop.screenshot(window.id))), "visible",
                double(window.words.size()), "words", 0.98, Figure::Aim::atLeast});
    }
}

void measureDelayAndRest()
{
    constexpr int pages = 7;
    constexpr int linesPerPage = 45;
    constexpr auto restingTime = 10s;

    TestDesktop desktop;
    RunningOverlay overlay(desktop, ProseWindow::soughtWords());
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
    qputenv("OMP_THREAD_LIMIT", "1");
    Figure worst{"Overlay, from a change to its boxes, at worst", 0, "0.7 s + 0.7 × tesseract", 1};
    for (int page = 1; page <= pages; ++page) {
        // The changes fall in every phase of the timer.
        const auto sinceLastPainting = Clock::now() - overlay.lastPainting();
        pass(scanInterval - std::chrono::ceil<std::chrono::milliseconds>(sinceLastPainting % scanInterval)
             + scanInterval * page / pages);

        const auto changed = Clock::now();
        desktop.press("Return");
        overlay.waitForPainting();
        pass(2 * scanInterval); // had the page been caught half drawn, it would be painted again
        const double delay = Seconds(overlay.lastPainting() - changed).count();

        camera->takePicture().save(screenshot);
        const double limit
            = Seconds(scanInterval).count() + 0.7 * secondsFor("tesseract", {screenshot, "-"}, 1);
        if (delay / limit > worst.ours / worst.peer) {
            worst.ours = delay;
            worst.peer = limit;
        }
    }
    report(worst);

    const qsizetype readingsBefore = overlay.readings();
    const double secondsBefore = processorSeconds(overlay.processId());
    pass(restingTime);
    report({"Overlay, processor time over an unchanged window",
            processorSeconds(overlay.processId()) - secondsBefore, "one core", Seconds(restingTime).count(),
            "s", 0.03});
    report({"Overlay, recognitions of an unchanged window", double(overlay.readings() - readingsBefore),
            "looks at it", double(restingTime / scanInterval), "times", 0});
}

const Section section("overlay", [] {
    measureCoverage("xterm", Application::xterm);
    measureCoverage("mousepad", Application::mousepad);
    measureCoverage("Chromium", Application::chromium);
    measureDelayAndRest();
});

} // namespace
} // namespace quorvel::bench
