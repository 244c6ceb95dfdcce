#pragma once

#include <QRect>
#include <QString>

namespace quorvel {

/// A window of another application, as it was when the Screen was asked.
struct TrackedWindow {
    quint32 id = 0;
    QString appName; ///< for the user; never empty
    /// What its screenshots show: no decorations, no shadow. In the points of Quorvel's own windows, as
    /// Monitors converts them, not rounded.
    QRectF frame;
    qint64 processId = 0;     ///< 0 when the window does not tell
    QString windowClass = {}; ///< such as "Chromium" or "firefox-esr"
    QString title = {};
    QRect pixels = {}; ///< the frame in the display's pixels

    bool operator==(const TrackedWindow&) const = default;
};

} // namespace quorvel
