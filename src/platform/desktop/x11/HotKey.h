#pragma once

#include "platform/desktop/x11/X11Connection.h"

namespace quorvel {

/// A letter with modifiers, grabbed from the whole display. No window sees a press of it, not even one of
/// Quorvel's own, so a menu command with the same shortcut does not run as well.
class HotKey : public QObject {
public:
    HotKey(const QString& display, QKeyCombination keys, std::function<void()> action);

private:
    xcb_keycode_t findKeyCode() const;
    void grab();
    void handle(const xcb_generic_event_t& event);

    X11Connection m_connection;
    const QKeyCombination m_keys;
    const std::function<void()> m_action;
    xcb_keycode_t m_keyCode = 0;
    std::optional<xcb_timestamp_t> m_lastRelease;
};

} // namespace quorvel
