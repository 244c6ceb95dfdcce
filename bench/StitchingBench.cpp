#include "Measuring.h"

#include "capture/scroll/ScrollOutputs.h"
#include "capture/stitcher/ScrollStitcher.h"
#include "platform/Error.h"
#include "support/TallPicture.h"

#include <algorithm>

#include <sys/resource.h>

namespace quorvel::bench {
namespace {

constexpr QSize windowSize(1280, 900);
constexpr int step = 540;
constexpr int frameCount = 300;
constexpr double megabyte = 1e6;

/// As a capture does it: on a copy, which then takes the place of the original.
double secondsToAdd(ScrollStitcher& stitcher, const ScrollStitcher::Frame& frame)
{
    const ScrollStitcher before = stitcher;
    return secondsFor([&] {
        ScrollStitcher after = before;
        if (after.add(frame).kind == ScrollStitcher::Step::Kind::lost)
            throw Error("The stitcher lost its place");
        stitcher = after;
    });
}

double peakBytes()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024;
}

const Section stitching("stitching", [] {
    ScrollStitcher stitcher;
    QList<double> seconds;
    for (int index = 0; index < frameCount; ++index) {
        const QImage picture = test::tallPicture(windowSize.width(), index * step, windowSize.height());
        seconds << secondsToAdd(stitcher, ScrollStitcher::Frame::fromImage(picture).value());
    }
    ScrollOutputs::savePDF(stitcher.pageImages(3000), "Bench");

    report({.name = "Stitch a 1280 × 900 frame, the slowest of 300",
            .ours = std::ranges::max(seconds),
            .peerName = "settling",
            .peer = 0.4,
            .aimedRatio = 0.1});
    report({.name = "Stitch frame 300",
            .ours = seconds[299],
            .peerName = "frame 10",
            .peer = seconds[9],
            .aimedRatio = 1.5});
    report({.name = "Peak memory to stitch and save 300 frames",
            .ours = peakBytes() / megabyte,
            .peerName = "the page",
            .peer = stitcher.height() / megabyte * windowSize.width(),
            .unit = "MB",
            .aimedRatio = 2});
});

} // namespace
} // namespace quorvel::bench
