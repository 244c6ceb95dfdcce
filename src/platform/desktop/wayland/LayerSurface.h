#pragma once

#include "platform/desktop/Screen.h"

#include <list>

struct wl_buffer;
struct wl_surface;
struct zwlr_layer_surface_v1;

namespace quorvel {

class WaylandConnection;

/// A surface on the overlay layer of a compositor that has wlr-layer-shell: above every window, at an exact
/// place, with an empty input region so that clicks and the wheel reach what lies below.
class LayerSurface : public OverlaySurface {
public:
    explicit LayerSurface(WaylandConnection& connection);
    ~LayerSurface() override;
    Q_DISABLE_COPY_MOVE(LayerSurface)

    void show(const QRect& frame, const QImage& picture) override;
    void hide() override;

private:
    struct Buffer;

    void create();
    void place();
    void attach();
    void releaseBuffer(wl_buffer* buffer);
    static void configure(void* data, zwlr_layer_surface_v1* layer, quint32 serial, quint32 width,
                          quint32 height);
    static void closed(void* data, zwlr_layer_surface_v1* layer);
    static void release(void* data, wl_buffer* buffer);

    WaylandConnection& m_connection;
    wl_surface* m_surface = nullptr;
    zwlr_layer_surface_v1* m_layer = nullptr;
    bool m_isConfigured = false;
    QRect m_frame;
    QPoint m_outputCorner;
    QImage m_picture;
    std::list<Buffer> m_buffers; ///< attached and not yet given back
};

} // namespace quorvel
