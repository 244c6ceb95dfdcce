/*
 * Opens a connection to the compositor and binds the globals that the overlay needs. The
 * constructor's round trips run announce() for each global and then collect the first output
 * events; from then on a socket notifier calls dispatch() when data arrives. Listeners receive
 * this object or an Output as their data pointer, so both must stay at a fixed address. After a
 * failure dispatch() emits lost(), but the bound objects remain until the destructor.
 */
#include "platform/desktop/wayland/WaylandConnection.h"
#include "platform/desktop/wayland/WaylandLog.h"

#include "wlr-layer-shell-unstable-v1-client.h"

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <wayland-client.h>

#include <algorithm>

namespace quorvel {

Q_LOGGING_CATEGORY(waylandLog, "quorvel.wayland", QtWarningMsg)

namespace {

// The versions whose requests and events this code knows; a compositor may offer later ones.
constexpr quint32 compositorVersion = 4;
constexpr quint32 sharedMemoryVersion = 1;
constexpr quint32 layerShellVersion = 3;
constexpr quint32 outputVersion = 2;

// Binding above the offered version is a protocol error, and binding above the known one could
// bring events that the listeners have no entry for. Offered 6 and known 4 binds 4; offered 3
// binds 3.
template <typename Interface>
Interface* bind(wl_registry* registry, quint32 name, const wl_interface& interface, quint32 offered,
                quint32 known)
{
    return static_cast<Interface*>(wl_registry_bind(registry, name, &interface, std::min(offered, known)));
}

void outputGeometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*,
                    const char*, int32_t)
{
    static_cast<WaylandConnection::Output*>(data)->position = {x, y};
}

// Empty but needed: libwayland aborts when an event arrives whose listener entry is null.
void outputMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}

void outputDone(void*, wl_output*) {}

void outputScale(void* data, wl_output*, int32_t factor)
{
    static_cast<WaylandConnection::Output*>(data)->scale = std::max(factor, 1);
}

constexpr wl_output_listener outputListener
    = {.geometry = outputGeometry, .mode = outputMode, .done = outputDone, .scale = outputScale};

} // namespace

WaylandConnection::WaylandConnection()
    : m_display(wl_display_connect(nullptr))
{
    // Without a compositor the pointers stay null and no notifier is made; isOpen() then returns
    // false, and flush() and the destructor do nothing.
    if (!m_display)
        return;
    static const wl_registry_listener listener = {.global = announce, .global_remove = withdraw};
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &listener, this);
    // Once for the globals, once more for what their first events tell.
    wl_display_roundtrip(m_display);
    wl_display_roundtrip(m_display);

    // Made only after the round trips, which read the socket themselves and block until the
    // compositor has answered.
    m_notifier = std::make_unique<QSocketNotifier>(wl_display_get_fd(m_display), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &WaylandConnection::dispatch);
}

WaylandConnection::~WaylandConnection()
{
    if (!m_display)
        return;
    // The notifier watches the display's file descriptor, so it goes before
    // wl_display_disconnect() closes that. The bound objects also have to be destroyed while the
    // display exists.
    m_notifier.reset();
    for (const auto& output : m_outputs)
        wl_output_destroy(output->output);
    if (m_layerShell)
        zwlr_layer_shell_v1_destroy(m_layerShell);
    if (m_sharedMemory)
        wl_shm_destroy(m_sharedMemory);
    if (m_compositor)
        wl_compositor_destroy(m_compositor);
    wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

bool WaylandConnection::isOpen() const
{
    // An error on a Wayland display is fatal and stays set, so a connection that has failed does
    // not become open again.
    return m_display && wl_display_get_error(m_display) == 0;
}

bool WaylandConnection::offers(const char* interface) const
{
    return m_interfaces.contains(interface);
}

const WaylandConnection::Output* WaylandConnection::outputAt(QPoint point) const
{
    // Without the size of each output, the nearest top left corner above and before the point wins.
    const Output* found = m_outputs.empty() ? nullptr : m_outputs.front().get();
    // The first output is only a fallback, and one that does lie above and before the point
    // replaces it whatever the distance. With outputs at (0, 0) and (1920, 0), the point (2000,
    // 100) is 2100 from the first and 180 from the second, so the second wins; for (100, 100) the
    // second does not qualify. The result is valid until withdraw() removes that output.
    for (const auto& output : m_outputs) {
        if (output->position.x() <= point.x() && output->position.y() <= point.y()
            && (found->position.x() > point.x() || found->position.y() > point.y()
                || (output->position - point).manhattanLength()
                    < (found->position - point).manhattanLength()))
            found = output.get();
    }
    return found;
}

void WaylandConnection::flush() const
{
    // Requests only gather in a buffer of the client until they are flushed.
    if (m_display)
        wl_display_flush(m_display);
}

void WaylandConnection::announce(void* data, wl_registry* registry, quint32 name, const char* interface,
                                 quint32 version)
{
    auto& self = *static_cast<WaylandConnection*>(data);
    self.m_interfaces += interface;
    const std::string_view offered = interface;
    // The first global of each of these three kinds is kept and further ones are ignored, whereas
    // every output gets an entry.
    if (offered == wl_compositor_interface.name && !self.m_compositor) {
        self.m_compositor
            = bind<wl_compositor>(registry, name, wl_compositor_interface, version, compositorVersion);
    } else if (offered == wl_shm_interface.name && !self.m_sharedMemory) {
        self.m_sharedMemory = bind<wl_shm>(registry, name, wl_shm_interface, version, sharedMemoryVersion);
    } else if (offered == zwlr_layer_shell_v1_interface.name && !self.m_layerShell) {
        self.m_layerShell = bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version,
                                                      layerShellVersion);
    } else if (offered == wl_output_interface.name) {
        // Held through a unique_ptr because the listener below keeps its address, which must
        // survive growth of the vector.
        auto& output = *self.m_outputs.emplace_back(std::make_unique<Output>());
        // The registry's number for this global, the only thing by which withdraw() can find the
        // output again.
        output.name = name;
        output.output = bind<wl_output>(registry, name, wl_output_interface, version, outputVersion);
        wl_output_add_listener(output.output, &outputListener, &output);
    }
}

void WaylandConnection::withdraw(void* data, wl_registry*, quint32 name)
{
    auto& outputs = static_cast<WaylandConnection*>(data)->m_outputs;
    const auto gone = std::ranges::find(outputs, name, [](const auto& output) { return output->name; });
    if (gone == outputs.end())
        return;
    // Destroyed before its entry is erased, so that no later event writes into a freed Output.
    wl_output_destroy((*gone)->output);
    outputs.erase(gone);
}

void WaylandConnection::dispatch()
{
    // Waits if there is nothing to read, so it is called only when the notifier reports data. It
    // runs the listeners, those of LayerSurface among them.
    if (wl_display_dispatch(m_display) < 0) {
        qCWarning(waylandLog, "the compositor closed Quorvel's connection: error %d",
                  wl_display_get_error(m_display));
        // A closed socket stays readable, so the notifier would otherwise fire without end.
        m_notifier->setEnabled(false);
        Q_EMIT lost();
        return;
    }
    // Sends what the listeners have just requested, such as the acknowledgement of a configure
    // event.
    wl_display_flush(m_display);
}

} // namespace quorvel
