#pragma once

#include "platform/desktop/Screen.h"

#include <atomic>

namespace quorvel {

/// Has KWin photograph one window, without its decorations and without whatever lies over it, our overlay
/// included. KWin allows this only to a program whose installed desktop file asks for it.
class KWinCamera : public WindowCamera {
public:
    /// `refused` is set once KWin says no, for whoever asks next.
    KWinCamera(QString internalId, qreal devicePixelRatio, std::shared_ptr<std::atomic_bool> refused);

    QImage takePicture() override;

private:
    const QString m_internalId;
    const qreal m_devicePixelRatio;
    const std::shared_ptr<std::atomic_bool> m_refused;
};

} // namespace quorvel
