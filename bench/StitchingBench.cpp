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

/// A frame takes about a millisecond, so that one timing says more of the scheduler than of the stitcher.
/// Copies are independent, so the two frames are added again and again, in turns, to the page as it was.
std::pair<double, double>
medianSecondsToAdd(std::array<std::pair<ScrollStitcher, ScrollStitcher::Frame>, 2> both)
{
    constexpr int rounds = 15;
    std::array<QList<double>, 2> seconds;
    for (int round = 0; round < rounds; ++round) {
        for (int which = 0; which < 2; ++which) {
            ScrollStitcher page = both[which].first;
            seconds[which] << secondsToAdd(page, both[which].second);
        }
    }
    for (QList<double>& some : seconds)
        std::ranges::sort(some);
    return {seconds[0][rounds / 2], seconds[1][rounds / 2]};
}

const Section stitching("stitching", [] {
    ScrollStitcher stitcher;
    QList<double> seconds;
    std::array<std::pair<ScrollStitcher, ScrollStitcher::Frame>, 2> compared;
    for (int index = 0; index < frameCount; ++index) {
        const QImage picture = test::tallPicture(windowSize.width(), index * step, windowSize.height());
        const auto frame = ScrollStitcher::Frame::fromImage(picture).value();
        if (index == 9 || index == frameCount - 1)
            compared[index == 9 ? 0 : 1] = {stitcher, frame};
        seconds << secondsToAdd(stitcher, frame);
    }
    const auto [tenth, last] = medianSecondsToAdd(compared);
    ScrollOutputs::savePDF(stitcher.pageImages(3000), "Bench");

    report({.name = "Stitch a 1280 × 900 frame, the slowest of 300",
            .ours = std::ranges::max(seconds),
            .peerName = "settling",
            .peer = 0.4,
            .aimedRatio = 0.1});
    report({.name = "Stitch frame 300, the median of 15",
            .ours = last,
            .peerName = "frame 10",
            .peer = tenth,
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
