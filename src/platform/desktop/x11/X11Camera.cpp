#include "platform/desktop/x11/X11Camera.h"

#include "platform/Error.h"
#include "platform/desktop/x11/X11Window.h"

#include <QScopeGuard>

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/composite.h>
#include <xcb/shm.h>

namespace quorvel {
namespace {

constexpr quint32 allPlanes = ~0U;
constexpr size_t maxBytesPerPixel = 4;

/// Memory is shared by passing a file descriptor, which would break a forwarded connection.
bool isLocal(const X11Connection& connection)
{
    int domain = AF_UNSPEC;
    socklen_t size = sizeof domain;
    getsockopt(xcb_get_file_descriptor(connection.get()), SOL_SOCKET, SO_DOMAIN, &domain, &size);
    return domain == AF_UNIX;
}

/// An opaque copy of pixels that are laid out as the server keeps them.
QImage pictureFrom(const uchar* pixels, QSize size, int depth)
{
    const auto wrapped
        = [&](QImage::Format format) { return QImage(pixels, size.width(), size.height(), format); };
    switch (depth) {
    case 16:
        return wrapped(QImage::Format_RGB16).convertToFormat(QImage::Format_RGB32);
    case 30:
        return wrapped(QImage::Format_RGB30).convertToFormat(QImage::Format_RGB32);
    case 24:
    case 32:
        // The fourth byte is undefined or an alpha. This conversion just sets it, leaving the window on
        // black.
        return wrapped(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB32);
    default:
        throw Error(QString("Windows with %1 bits of color can’t be read.").arg(depth));
    }
}

} // namespace

X11Camera::X11Camera(const QString& display, xcb_window_t window, qreal devicePixelRatio)
    : m_connection(display)
    , m_window(window)
    , m_devicePixelRatio(devicePixelRatio)
    , m_pixmap(xcb_generate_id(m_connection.get()))
    , m_segment(xcb_generate_id(m_connection.get()))
    , m_canShareMemory(isLocal(m_connection) && m_connection.hasExtension("MIT-SHM"))
{
    m_connection.perform(xcb_composite_redirect_window_checked, m_window, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
}

X11Camera::~X11Camera()
{
    releaseMemory();
}

QImage X11Camera::takePicture()
{
    const std::scoped_lock lock(m_mutex);

    // Named anew each time: the window gets another pixmap whenever it is resized or shown again.
    QImage picture;
    if (m_connection.perform(xcb_composite_name_window_pixmap_checked, m_window, m_pixmap)) {
        const QScopeGuard freePixmap([this] { m_connection.perform(xcb_free_pixmap_checked, m_pixmap); });
        picture = readPixmap();
    }
    if (!m_connection.isOpen())
        throw Error("The connection to the display was lost.");

    picture.setDevicePixelRatio(m_devicePixelRatio);
    return picture;
}

QImage X11Camera::readPixmap()
{
    const auto pixmap = m_connection.ask(xcb_get_geometry, xcb_get_geometry_reply, m_pixmap);
    const auto window = m_connection.ask(xcb_get_geometry, xcb_get_geometry_reply, m_window);
    if (!pixmap || !window)
        return {};
    const QRect area = QRect(0, 0, pixmap->width, pixmap->height)
        - (X11Window(m_connection, m_window).shadow() + int(window->border_width));
    if (area.isEmpty())
        return {};

    if (shareMemory(maxBytesPerPixel * area.width() * area.height())) {
        const auto reply = m_connection.ask(xcb_shm_get_image, xcb_shm_get_image_reply, m_pixmap, area.x(),
                                            area.y(), area.width(), area.height(), allPlanes,
                                            XCB_IMAGE_FORMAT_Z_PIXMAP, m_segment, 0);
        return reply ? pictureFrom(m_memory.data(), area.size(), reply->depth) : QImage();
    }
    const auto reply = m_connection.ask(xcb_get_image, xcb_get_image_reply, XCB_IMAGE_FORMAT_Z_PIXMAP,
                                        m_pixmap, area.x(), area.y(), area.width(), area.height(), allPlanes);
    return reply ? pictureFrom(xcb_get_image_data(reply.get()), area.size(), reply->depth) : QImage();
}

/// The memory has no name, so it cannot outlive the two processes even when one of them crashes.
bool X11Camera::shareMemory(size_t bytes)
{
    if (!m_canShareMemory || m_memory.size() >= bytes)
        return m_canShareMemory;
    releaseMemory();

    const int file = memfd_create("quorvel-screenshot", MFD_CLOEXEC);
    if (file < 0)
        return false;
    void* address = ftruncate(file, static_cast<off_t>(bytes)) == 0
        ? mmap(nullptr, bytes, PROT_READ, MAP_SHARED, file, 0)
        : MAP_FAILED;
    if (address == MAP_FAILED) {
        close(file);
        return false;
    }
    m_memory = {static_cast<uchar*>(address), bytes};

    // xcb closes the file once it is sent.
    m_canShareMemory = m_connection.perform(xcb_shm_attach_fd_checked, m_segment, file, false);
    return m_canShareMemory;
}

void X11Camera::releaseMemory()
{
    if (m_memory.empty())
        return;
    m_connection.perform(xcb_shm_detach_checked, m_segment);
    munmap(m_memory.data(), m_memory.size());
    m_memory = {};
}

} // namespace quorvel
