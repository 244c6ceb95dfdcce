/*
 * Takes pictures of a window until two in a row are alike, which counts as the sign that it has
 * come to rest. settledFrame() sleeps between them and has them taken in the background. capture()
 * turns a failed picture into an empty result, and alike() compares samples of the pixels.
 */
#include "capture/scroll/Settling.h"

#include "platform/Background.h"
#include "platform/Error.h"
#include "platform/desktop/Screen.h"

#include <QCoro/QCoroTimer>
#include <QLoggingCategory>

namespace quorvel {

using stitching::Frame;

namespace {

Q_LOGGING_CATEGORY(scrollCaptureLog, "quorvel.scrollcapture", QtWarningMsg)

constexpr int mostScreenshots = 14;
constexpr int sampleStride = 7;
constexpr int unnoticedDifference = 24;
constexpr int samplesPerChange = 1000;

std::optional<Frame> capture(WindowCamera& camera)
{
    try {
        return Frame::fromImage(camera.takePicture());
    } catch (const Error& error) {
        qCCritical(scrollCaptureLog, "capture error: %s", error.what());
        return std::nullopt;
    }
}

} // namespace

bool alike(const Frame& first, const Frame& second)
{
    // Also keeps the loop in range, as it uses the first frame's indexes on the second.
    if (first.width != second.width || first.height != second.height)
        return false;
    qsizetype samples = 0;
    qsizetype changed = 0;
    for (qsizetype index = 0; index < first.pixels.size(); index += sampleStride) {
        ++samples;
        changed += std::abs(quint8(first.pixels[index]) - quint8(second.pixels[index])) > unnoticedDifference;
    }
    // At most one sample in 1000 may have changed: 480,000 pixels give 68,572 samples, so 68
    // changes pass and 69 do not.
    return samples >= samplesPerChange * changed;
}

QCoro::Task<std::optional<Frame>> settledFrame(std::shared_ptr<WindowCamera> camera, ScrollTiming timing,
                                               std::stop_token stop)
{
    std::optional<Frame> latest;
    for (int attempt = 0; attempt < mostScreenshots; ++attempt) {
        co_await QCoro::sleepFor(attempt == 0 ? timing.afterScrolling : timing.betweenLooks);
        if (stop.stop_requested())
            co_return std::nullopt;
        const std::optional<Frame> frame = co_await inBackground([camera] { return capture(*camera); });
        // A failed picture uses up an attempt, but the last good one stays for comparison.
        if (!frame)
            continue;
        if (latest && alike(*latest, *frame))
            co_return frame;
        latest = frame;
    }
    co_return latest;
}

} // namespace quorvel
