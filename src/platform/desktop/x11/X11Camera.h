#pragma once

#include "platform/desktop/Screen.h"
#include "platform/desktop/x11/X11Connection.h"

#include <mutex>
#include <span>

namespace quorvel {

/// Has the server keep the window in a pixmap of its own, as a compositor would, and reads that.
class X11Camera : public WindowCamera {
public:
    X11Camera(const QString& display, xcb_window_t window, qreal devicePixelRatio);
    ~X11Camera() override;

    QImage takePicture() override;

private:
    QImage readPixmap();
    bool shareMemory(size_t bytes);
    void releaseMemory();

    std::mutex m_mutex;
    X11Connection m_connection;
    const xcb_window_t m_window;
    const qreal m_devicePixelRatio;
    const xcb_pixmap_t m_pixmap;
    const quint32 m_segment;
    bool m_canShareMemory;
    std::span<uchar> m_memory;
};

} // namespace quorvel
