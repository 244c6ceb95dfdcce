/*
 * Times the way from launching a program to a light pixel on a test desktop, for our program and
 * for a bare window. The two take turns on one desktop for seven runs, and the lowest time of each
 * is reported. A run ends its process and waits for the pixel to go dark before the next one
 * starts.
 */
#include "Measuring.h"

#include "platform/Error.h"
#include "support/TestDesktop.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace quorvel::bench {
namespace {

const test::DesktopOptions options{.compositor = false};

/// Both programs paint a light window, and the desktop and an unpainted window are black.
bool middleIsPainted(const test::TestDesktop& desktop)
{
    const X11Connection& connection = desktop.connection();
    const auto image
        = connection.ask(xcb_get_image, xcb_get_image_reply, XCB_IMAGE_FORMAT_Z_PIXMAP, connection.root(),
                         options.size.width() / 2, options.size.height() / 2 + 300, 1, 1, ~0U);
    // Only the first byte of the one pixel counts, and no image counts as unpainted.
    return image && *xcb_get_image_data(image.get()) > 200;
}

void waitUntil(const std::function<bool()>& condition)
{
    // The condition is looked at before the deadline, and every half millisecond or so, which is
    // also how finely a start can be timed.
    for (const QDeadlineTimer deadline(std::chrono::seconds(30)); !condition(); QThread::usleep(500)) {
        if (deadline.hasExpired())
            throw Error("The window did not come or go");
    }
}

double secondsToFirstPaint(test::TestDesktop& desktop, const QString& program)
{
    QElapsedTimer timer;
    timer.start();
    QProcess& process = desktop.start(builtProgram(program));
    waitUntil([&] { return middleIsPainted(desktop); });
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;

    process.terminate();
    process.waitForFinished();
    // If the old window were still up, the next run would find its pixel light and stop the clock
    // at once.
    waitUntil([&] { return !middleIsPainted(desktop); });
    return seconds;
}

const Section start("start", [] {
    test::TestDesktop desktop(options);
    QList<double> ours;
    QList<double> bare;
    for (int run = 0; run < 7; ++run) {
        ours << secondsToFirstPaint(desktop, "quorvel");
        bare << secondsToFirstPaint(desktop, "quorvel-bare-window");
    }
    report({.name = "Start to the first painted window",
            .ours = std::ranges::min(ours),
            .peerName = "bare Qt window",
            .peer = std::ranges::min(bare),
            .aimedRatio = 3});
});

} // namespace
} // namespace quorvel::bench
