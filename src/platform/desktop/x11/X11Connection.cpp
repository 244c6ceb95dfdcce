/*
 * Wraps one xcb connection: questions are blocking round trips, while events reach a handler
 * through Qt's event loop. Both share one socket, so waiting for a reply can also pull in events,
 * which listen() has to pick up from xcb's queue. Failures surface as false, XCB_NONE or empty
 * values.
 */
#include "platform/desktop/x11/X11Connection.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QtEndian>

namespace quorvel {

X11Connection::X11Connection(const QString& display)
{
    // Never null, even on failure, so isOpen() can always inspect it. The display string also sets
    // the screen number: ":0.1" gives 1, and the loop below skips one screen.
    m_connection = xcb_connect(qPrintable(display), &m_screenNumber);
    if (!isOpen())
        return;

    auto screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int skipped = 0; skipped < m_screenNumber; ++skipped)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
}

X11Connection::~X11Connection()
{
    // The notifier goes first, because disconnecting closes the descriptor it watches.
    m_listener.reset();
    xcb_disconnect(m_connection);
}

bool X11Connection::hasExtension(const QByteArray& name) const
{
    const auto reply = ask(xcb_query_extension, xcb_query_extension_reply, name.size(), name.constData());
    return reply && reply->present;
}

bool X11Connection::hasManager(const QByteArray& role) const
{
    // On screen 0, "_NET_WM_CM" becomes "_NET_WM_CM_S0".
    const xcb_atom_t selection = atom(role + "_S" + QByteArray::number(m_screenNumber));
    const auto reply = ask(xcb_get_selection_owner, xcb_get_selection_owner_reply, selection);
    return reply && reply->owner != XCB_NONE;
}

xcb_atom_t X11Connection::atom(const QByteArray& name) const
{
    // A failed request leaves XCB_NONE in the cache, so the next call asks again.
    xcb_atom_t& known = m_atoms[name];
    if (known == XCB_NONE) {
        if (const auto reply
            = ask(xcb_intern_atom, xcb_intern_atom_reply, false, name.size(), name.constData()))
            known = reply->atom;
    }
    return known;
}

QByteArray X11Connection::property(xcb_window_t window, const QByteArray& name) const
{
    // Counted in units of four bytes, so a value is cut off after 16384 bytes.
    constexpr quint32 maxWords = 4096;
    const auto reply
        = ask(xcb_get_property, xcb_get_property_reply, false, window, atom(name), XCB_ATOM_ANY, 0, maxWords);
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            xcb_get_property_value_length(reply.get())};
}

QList<quint32> X11Connection::numbers(xcb_window_t window, const QByteArray& name) const
{
    const QByteArray bytes = property(window, name);
    QList<quint32> values;
    // Leftover bytes that do not fill a number are dropped: 10 bytes yield two values.
    for (qsizetype at = 0; at + qsizetype(sizeof(quint32)) <= bytes.size(); at += sizeof(quint32))
        values.append(qFromUnaligned<quint32>(bytes.constData() + at));
    return values;
}

void X11Connection::listen(EventHandler handler)
{
    if (!isOpen())
        return;

    auto notifier
        = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    const auto deliver = [this, handler, socket = notifier.get()](auto nextEvent) {
        while (const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{nextEvent(m_connection),
                                                                                      &std::free})
            handler(*event);
        // A broken socket keeps reporting itself readable, which would wake the event loop without
        // end.
        if (!isOpen())
            socket->setEnabled(false);
    };
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [deliver] { deliver(xcb_poll_for_event); });

    // Events that arrive while we wait for a reply are queued by xcb, and the socket falls silent.
    for (const auto signal : {&QAbstractEventDispatcher::aboutToBlock, &QAbstractEventDispatcher::awake}) {
        // The notifier is the context object, so destroying it also drops these connections to the
        // longer-lived dispatcher.
        QObject::connect(QAbstractEventDispatcher::instance(), signal, notifier.get(),
                         [deliver] { deliver(xcb_poll_for_queued_event); });
    }
    // A second call replaces the earlier listener and its handler.
    m_listener = std::move(notifier);
}

} // namespace quorvel
