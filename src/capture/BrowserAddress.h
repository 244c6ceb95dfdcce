#pragma once

#include "platform/desktop/TrackedWindow.h"

#include <QUrl>

#include <optional>

namespace quorvel {

/// The http or https address of the tab that a known browser's window shows; none for any other window.
/// Waits for the browser, for some seconds at worst: keep it off the main thread.
std::optional<QUrl> browserURL(const TrackedWindow& window);

} // namespace quorvel
