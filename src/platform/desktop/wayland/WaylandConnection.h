#pragma once

#include <QObject>
#include <QPoint>

#include <memory>

struct wl_compositor;
struct wl_display;
struct wl_output;
struct wl_registry;
struct wl_shm;
struct zwlr_layer_shell_v1;

class QSocketNotifier;

namespace quorvel {

/// A Wayland connection of Quorvel's own, beside Qt's, for what Qt does not offer. It reads its events in the
/// main thread's event loop. Main thread only.
class WaylandConnection : public QObject {
    Q_OBJECT

public:
    struct Output {
        wl_output* output = nullptr;
        quint32 name = 0;
        QPoint position; ///< in the compositor's coordinates
        int scale = 1;
    };

    WaylandConnection();
    ~WaylandConnection() override;
    Q_DISABLE_COPY_MOVE(WaylandConnection)

    bool isOpen() const;
    wl_display* display() const { return m_display; }
    wl_compositor* compositor() const { return m_compositor; }
    wl_shm* sharedMemory() const { return m_sharedMemory; }
    /// Null where the compositor offers no layer shell.
    zwlr_layer_shell_v1* layerShell() const { return m_layerShell; }
    /// Whether the compositor offers a global of this interface.
    bool offers(const char* interface) const;
    /// The output that holds `point`, or else the first; null when there is none.
    const Output* outputAt(QPoint point) const;

    /// Sends what has been asked so far.
    void flush() const;

Q_SIGNALS:
    /// The compositor closed the connection, or broke it.
    void lost();

private:
    static void announce(void* data, wl_registry* registry, quint32 name, const char* interface,
                         quint32 version);
    static void withdraw(void* data, wl_registry* registry, quint32 name);
    void dispatch();

    wl_display* m_display;
    wl_registry* m_registry = nullptr;
    wl_compositor* m_compositor = nullptr;
    wl_shm* m_sharedMemory = nullptr;
    zwlr_layer_shell_v1* m_layerShell = nullptr;
    QList<QByteArray> m_interfaces;
    std::vector<std::unique_ptr<Output>> m_outputs;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace quorvel
