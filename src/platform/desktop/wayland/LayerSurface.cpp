/*
 * Shows a picture above the windows by writing it to shared memory and attaching that to a layer
 * surface. The first show() only creates the surface; configure() then attaches the stored
 * picture, and later calls to show() attach at once. Each attach() fills a new Buffer in
 * m_buffers, so memory that the compositor may still be reading is not written again. The
 * destructor and closed() both go through hide(), which resets the state so that another show()
 * starts afresh.
 */
#include "platform/desktop/wayland/LayerSurface.h"
#include "platform/desktop/wayland/WaylandLog.h"

#include "platform/desktop/wayland/WaylandConnection.h"
#include "wlr-layer-shell-unstable-v1-client.h"

#include <QLoggingCategory>

#include <wayland-client.h>

#include <cmath>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace quorvel {
namespace {

constexpr auto layerNamespace = "quorvel-highlights";
constexpr quint32 bytesPerPixel = 4;

} // namespace

/// A picture in memory that the compositor reads.
struct LayerSurface::Buffer {
    wl_buffer* buffer = nullptr;
    // MAP_FAILED, not null, marks memory that is not mapped, as mmap() reports failure that way.
    // The destructor can therefore clean up a Buffer that was only half set up.
    void* memory = MAP_FAILED;
    size_t size = 0;

    Buffer() = default;
    // A copy would unmap the same memory twice. The list builds each Buffer in place and does not
    // move it.
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer()
    {
        if (buffer)
            wl_buffer_destroy(buffer);
        if (memory != MAP_FAILED)
            munmap(memory, size);
    }
};

LayerSurface::LayerSurface(WaylandConnection& connection)
    : m_connection(connection)
{
}

LayerSurface::~LayerSurface()
{
    hide();
}

void LayerSurface::show(const QRect& frame, const QImage& picture)
{
    // An empty frame must not get through: with only the top and left edges anchored, the protocol
    // refuses a width or height of zero.
    if (!m_connection.layerShell() || !m_connection.isOpen() || frame.isEmpty())
        return;
    const bool moved = std::exchange(m_frame, frame) != frame;
    m_picture = picture;
    // A second show() before the first configure event finds m_layer set; attach() then returns
    // early, and configure() later attaches the newest picture.
    if (!m_layer) {
        create();
        return; // the picture follows the compositor's first configure event
    }
    // Size and margin wait for the next commit, which attach() makes, so the move and the new
    // picture appear together.
    if (moved)
        place();
    attach();
}

void LayerSurface::hide()
{
    // Unmapped before it goes, as the protocol asks of a surface that has been shown.
    if (m_surface && m_isConfigured) {
        wl_surface_attach(m_surface, nullptr, 0, 0);
        wl_surface_commit(m_surface);
    }
    // The layer surface gives the wl_surface its role, so it is destroyed first.
    if (m_layer)
        zwlr_layer_surface_v1_destroy(m_layer);
    if (m_surface)
        wl_surface_destroy(m_surface);
    m_layer = nullptr;
    m_surface = nullptr;
    // A new surface has to wait for a configure event of its own before anything is attached.
    m_isConfigured = false;
    // Nothing shows them any more.
    m_buffers.clear();
    m_picture = {};
    m_connection.flush();
}

void LayerSurface::create()
{
    // Chosen once for the life of the surface. Without an output the compositor picks one, and
    // margins count from (0, 0).
    const WaylandConnection::Output* output = m_connection.outputAt(m_frame.center());
    m_outputCorner = output ? output->position : QPoint();
    m_surface = wl_compositor_create_surface(m_connection.compositor());
    m_layer = zwlr_layer_shell_v1_get_layer_surface(m_connection.layerShell(), m_surface,
                                                    output ? output->output : nullptr,
                                                    ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, layerNamespace);
    // Static because libwayland keeps the pointer to the listener and does not copy it.
    static constexpr zwlr_layer_surface_v1_listener listener
        = {.configure = LayerSurface::configure, .closed = LayerSurface::closed};
    zwlr_layer_surface_v1_add_listener(m_layer, &listener, this);
    zwlr_layer_surface_v1_set_anchor(m_layer,
                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
    // Placed from the output's very edge, whatever panels claim, and never given the keyboard.
    zwlr_layer_surface_v1_set_exclusive_zone(m_layer, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(m_layer,
                                                     ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    // A new region is empty, so no input lands here; a null region would instead accept input
    // everywhere. The surface takes a copy, so the region can go at once.
    wl_region* nowhere = wl_compositor_create_region(m_connection.compositor());
    wl_surface_set_input_region(m_surface, nowhere);
    wl_region_destroy(nowhere);
    place();
    // This commit carries no buffer on purpose: it asks for the first configure event, and
    // attaching earlier is a protocol error.
    wl_surface_commit(m_surface);
    m_connection.flush();
}

void LayerSurface::place()
{
    // With the output at (1920, 0) and the frame at (2000, 100), the margin is 80 from the left
    // and 100 from the top. The arguments run top, right, bottom, left.
    const QPoint margin = m_frame.topLeft() - m_outputCorner;
    zwlr_layer_surface_v1_set_size(m_layer, m_frame.width(), m_frame.height());
    zwlr_layer_surface_v1_set_margin(m_layer, margin.y(), 0, 0, margin.x());
}

void LayerSurface::attach()
{
    if (!m_isConfigured || m_picture.isNull())
        return;
    // The protocol takes only whole scales from 1 up: a ratio of 2.0 gives 2, and 0.4 rounds to 0
    // and is raised to 1.
    const int scale = std::max(1, static_cast<int>(std::lround(m_picture.devicePixelRatio())));
    const QImage picture = m_picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto stride = static_cast<quint32>(picture.width()) * bytesPerPixel;
    // Widened before multiplying, so the product is not cut to 32 bits. A picture of 300 by 100
    // pixels has a stride of 1200 and takes 120000 bytes.
    const size_t size = size_t(stride) * picture.height();

    const int file = memfd_create(layerNamespace, MFD_CLOEXEC);
    // A new memfd has no length, and touching mapped pages beyond the end of the file would kill
    // the process.
    if (file < 0 || ftruncate(file, static_cast<off_t>(size)) != 0) {
        qCWarning(waylandLog, "no memory for the highlights: %s", std::strerror(errno));
        if (file >= 0)
            ::close(file);
        return;
    }
    Buffer& buffer = m_buffers.emplace_back();
    buffer.size = size;
    buffer.memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (buffer.memory == MAP_FAILED) {
        ::close(file);
        m_buffers.pop_back();
        return;
    }
    // Wayland's ARGB8888 is Qt's premultiplied ARGB32 on a little-endian machine.
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(static_cast<uchar*>(buffer.memory) + size_t(y) * stride, picture.constScanLine(y),
                    stride);
    wl_shm_pool* pool = wl_shm_create_pool(m_connection.sharedMemory(), file, static_cast<int32_t>(size));
    buffer.buffer = wl_shm_pool_create_buffer(pool, 0, picture.width(), picture.height(),
                                              static_cast<int32_t>(stride), WL_SHM_FORMAT_ARGB8888);
    // The buffer keeps the pool's memory alive, and the mapping outlasts the closed file
    // descriptor.
    wl_shm_pool_destroy(pool);
    ::close(file);
    static constexpr wl_buffer_listener listener = {.release = LayerSurface::release};
    wl_buffer_add_listener(buffer.buffer, &listener, this);

    wl_surface_set_buffer_scale(m_surface, scale);
    wl_surface_attach(m_surface, buffer.buffer, 0, 0);
    // Damage is counted in surface coordinates, hence the frame's size and not the picture's
    // pixels.
    wl_surface_damage(m_surface, 0, 0, m_frame.width(), m_frame.height());
    wl_surface_commit(m_surface);
    m_connection.flush();
}

void LayerSurface::releaseBuffer(wl_buffer* buffer)
{
    // The one attached last stays until the next replaces it.
    if (!m_buffers.empty() && m_buffers.back().buffer == buffer)
        return;
    m_buffers.remove_if([buffer](const Buffer& each) { return each.buffer == buffer; });
}

void LayerSurface::configure(void* data, zwlr_layer_surface_v1* layer, quint32 serial, quint32, quint32)
{
    auto& self = *static_cast<LayerSurface*>(data);
    // Has to come before the commit in attach(). Later configure events are only acknowledged, and
    // the suggested size is ignored because place() sets it.
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    if (!std::exchange(self.m_isConfigured, true))
        self.attach();
}

void LayerSurface::closed(void* data, zwlr_layer_surface_v1*)
{
    // The output went, say: the next picture makes a new surface.
    static_cast<LayerSurface*>(data)->hide();
}

void LayerSurface::release(void* data, wl_buffer* buffer)
{
    static_cast<LayerSurface*>(data)->releaseBuffer(buffer);
}

} // namespace quorvel
