#pragma once

#include "platform/Error.h"
#include "platform/desktop/Screen.h"

#include <QDBusConnection>
#include <QHash>

#include <atomic>
#include <mutex>

namespace quorvel {

class KWinScreenshotRefused : public Error {
public:
    explicit KWinScreenshotRefused(const QString& description);
};

/// A picture from one of KWin's ScreenShot2 calls, such as CaptureWindow or CaptureScreen, given what comes
/// before their options. Null when the window has closed. Blocks for a few milliseconds, on any thread.
/// Throws an Error, and a KWinScreenshotRefused where KWin does not allow the call.
QImage kwinScreenshot(const QDBusConnection& bus, const QString& method, const QVariantList& arguments,
                      const QVariantMap& options);

/// Has KWin photograph one window, without its decorations and without whatever lies over it, our overlay
/// included. KWin allows this only to a program whose installed desktop file asks for it.
class KWinCamera : public WindowCamera {
public:
    /// What the cameras of one session learn, for whoever asks next, on any thread.
    class Findings {
    public:
        bool isRefused() const { return m_isRefused; }
        void noteRefusal() { m_isRefused = true; }
        /// In points, as the last picture of the window showed it; empty before the first.
        QSize contentSize(const QString& internalId) const;
        void noteContentSize(const QString& internalId, QSize size);

    private:
        std::atomic_bool m_isRefused = false;
        mutable std::mutex m_mutex;
        QHash<QString, QSize> m_contentSizes;
    };

    KWinCamera(QString internalId, qreal devicePixelRatio, std::shared_ptr<Findings> findings);

    QImage takePicture() override;

private:
    const QString m_internalId;
    const qreal m_devicePixelRatio;
    const std::shared_ptr<Findings> m_findings;
};

} // namespace quorvel
