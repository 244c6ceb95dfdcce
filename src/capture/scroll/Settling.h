#pragma once

#include "capture/stitcher/Frame.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <stop_token>

namespace quorvel {

class WindowCamera;

/// The pauses of a scroll capture. Tests shorten them.
struct ScrollTiming {
    std::chrono::milliseconds afterScrolling{250};
    /// Between two screenshots, and between two looks at anything else that is being waited for.
    std::chrono::milliseconds betweenLooks{150};
};

/// Whether two frames differ in no more than a blinking caret would.
bool alike(const stitching::Frame& first, const stitching::Frame& second);

/// A picture of the window once its scrolling has come to rest, or the last one if it never does.
/// None when no picture could be taken, and after a stop.
QCoro::Task<std::optional<stitching::Frame>> settledFrame(std::shared_ptr<WindowCamera> camera,
                                                          ScrollTiming timing, std::stop_token stop);

} // namespace quorvel
