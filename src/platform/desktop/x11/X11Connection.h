#pragma once

#include <QHash>
#include <QObject>

#include <xcb/xcb.h>

#include <functional>
#include <memory>

namespace quorvel {

/// A connection of our own to an X server. When it closes, the server frees whatever was made or grabbed
/// through it. A request that fails, or any request on a broken connection, simply has no reply.
class X11Connection {
public:
    using EventHandler = std::function<void(const xcb_generic_event_t&)>;

    explicit X11Connection(const QString& display);
    ~X11Connection();
    Q_DISABLE_COPY_MOVE(X11Connection)

    xcb_connection_t* get() const { return m_connection; }
    bool isOpen() const { return !xcb_connection_has_error(m_connection); }
    xcb_window_t root() const { return m_root; }

    /// Sends a request and waits for its reply, which is null after an error.
    template <typename Request, typename Receive, typename... Arguments>
    auto ask(Request request, Receive receive, Arguments... arguments) const
    {
        xcb_generic_error_t* error = nullptr;
        auto* reply = receive(m_connection, request(m_connection, arguments...), &error);
        std::free(error);
        return std::unique_ptr<std::remove_pointer_t<decltype(reply)>, decltype(&std::free)>(reply,
                                                                                             &std::free);
    }

    /// Sends a request of the "checked" kind and waits to hear whether it succeeded.
    template <typename Request, typename... Arguments>
    bool perform(Request request, Arguments... arguments) const
    {
        xcb_generic_error_t* error = xcb_request_check(m_connection, request(m_connection, arguments...));
        const bool succeeded = !error && isOpen();
        std::free(error);
        return succeeded;
    }

    bool hasExtension(const QByteArray& name) const;
    /// Whether some program plays a role, such as "_NET_WM_CM" (the compositor), on our screen.
    bool hasManager(const QByteArray& role) const;
    xcb_atom_t atom(const QByteArray& name) const;
    /// Empty when the window or the property is missing.
    QByteArray property(xcb_window_t window, const QByteArray& name) const;
    /// A property that holds numbers, atoms or windows.
    QList<quint32> numbers(xcb_window_t window, const QByteArray& name) const;

    /// Hands every event to `handler`, from this thread's event loop.
    void listen(EventHandler handler);

private:
    xcb_connection_t* m_connection = nullptr;
    int m_screenNumber = 0;
    xcb_window_t m_root = XCB_NONE;
    mutable QHash<QByteArray, xcb_atom_t> m_atoms;
    std::unique_ptr<QObject> m_listener;
};

} // namespace quorvel
