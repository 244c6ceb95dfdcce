/*
 * Plays the user in a KWin session over a Wayland connection of its own. The constructor binds the
 * fake-input interface and introduces itself to KWin; after that each gesture queues its requests
 * and finishes with send(), which waits until KWin has handled them. A connection that fails, or
 * an interface that isn't offered, ends in an Error.
 */
#include "support/FakeInput.h"

#include "platform/Error.h"

extern "C" {
#include "fake-input-client.h"

#include "fake-input.c"
}

#include <QThread>

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace quorvel::test {
namespace {

constexpr quint32 knownVersion = 4;
constexpr quint32 released = 0;
constexpr quint32 pressed = 1;
constexpr quint32 verticalAxis = 0;
/// KWin's steps of the wheel, each one notch.
constexpr double notch = 10;
/// Between the events of one gesture, so that the application sees a double click as one.
constexpr unsigned long pauseMilliseconds = 20;

// Runs for each global that KWin announces, and keeps only the fake input. The version bound is
// the lower of the two, since asking for more than was announced is a protocol error.
void announce(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0)
        *static_cast<org_kde_kwin_fake_input**>(data)
            = static_cast<org_kde_kwin_fake_input*>(wl_registry_bind(
                registry, name, &org_kde_kwin_fake_input_interface, std::min(version, knownVersion)));
}

// Needed though it does nothing: libwayland aborts when an event has no function in its listener.
void withdraw(void*, wl_registry*, uint32_t) {}

} // namespace

FakeInput::FakeInput(const QString& socket)
    : m_display(wl_display_connect(socket.toUtf8().constData()))
{
    if (!m_display)
        throw Error("Cannot connect to " + socket);
    static constexpr wl_registry_listener listener = {.global = announce, .global_remove = withdraw};
    wl_registry* registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(registry, &listener, &m_input);
    // KWin's globals have all been announced when this returns, so `m_input` is still null only if
    // the interface isn't among them.
    wl_display_roundtrip(m_display);
    wl_registry_destroy(registry);
    if (!m_input)
        throw Error("KWin offers this program no fake input");
    org_kde_kwin_fake_input_authenticate(m_input, "Quorvel's tests", "to stand in for the user");
    send();
}

FakeInput::~FakeInput()
{
    // The proxy belongs to the connection and has to go first.
    if (m_input)
        org_kde_kwin_fake_input_destroy(m_input);
    if (m_display)
        wl_display_disconnect(m_display);
}

void FakeInput::moveTo(QPoint position)
{
    org_kde_kwin_fake_input_pointer_motion_absolute(m_input, wl_fixed_from_int(position.x()),
                                                    wl_fixed_from_int(position.y()));
    send();
}

void FakeInput::click(QPoint position, int times)
{
    moveTo(position);
    // Press and release travel together; the pause in send() falls between one click and the next.
    for (int each = 0; each < times; ++each) {
        org_kde_kwin_fake_input_button(m_input, BTN_LEFT, pressed);
        org_kde_kwin_fake_input_button(m_input, BTN_LEFT, released);
        send();
    }
}

void FakeInput::turnWheel(QPoint position, Wheel direction, int clicks)
{
    moveTo(position);
    for (int each = 0; each < clicks; ++each) {
        // Positive values turn the wheel down: three clicks down are three events of 10, not one
        // of 30.
        org_kde_kwin_fake_input_axis(m_input, verticalAxis,
                                     wl_fixed_from_double(direction == Wheel::down ? notch : -notch));
        send();
    }
}

void FakeInput::press(quint32 key)
{
    org_kde_kwin_fake_input_keyboard_key(m_input, key, pressed);
    org_kde_kwin_fake_input_keyboard_key(m_input, key, released);
    send();
}

void FakeInput::send()
{
    // The round trip flushes the queued requests and waits for KWin to process them, so gestures
    // can't overtake one another.
    if (wl_display_roundtrip(m_display) < 0)
        throw Error("KWin closed the fake input's connection");
    QThread::msleep(pauseMilliseconds);
}

} // namespace quorvel::test
