#pragma once

#include "platform/web/WebPage.h"

#include <functional>
#include <stop_token>

namespace quorvel {

struct RenderedPage {
    QByteArray pdf;
    QString title; ///< may be empty
};

/// The pauses are the only waits for what a page loads or lays out late.
struct RenderTiming {
    std::chrono::milliseconds afterLoading{1000};
    std::chrono::milliseconds afterScrolling{120};
    std::chrono::milliseconds atTheTop{400};
    std::chrono::milliseconds afterFlattening{150};
    WebPage::TimeLimits limits = {};
    /// A whole render ends within the load's limit, the pauses of the tallest page and this. A big page
    /// needs about 40 s of it, most of that for its scripts.
    std::chrono::milliseconds margin = std::chrono::minutes(2);
};

enum class RenderPhase { loading, reading, saving };

/// Hears of the phase, and of a progress from 0 to 0.95. It falls back when the page grows.
using RenderObserver = std::function<void(RenderPhase phase, double progress)>;

/// Loads a web page out of sight, as a signed-out visitor, scrolls through it and gives it as one PDF, a
/// point for each CSS pixel. Throws an Error with the text to show, also when it takes too long.
///
/// After a stop `observer` hears nothing more, and the outcome is of no use.
QCoro::Task<RenderedPage> renderPage(QUrl url, RenderTiming timing = {}, RenderObserver observer = {},
                                     std::stop_token stop = {});

} // namespace quorvel
