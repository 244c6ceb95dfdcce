#include "platform/desktop/x11/HotKey.h"

namespace quorvel {
namespace {

constexpr int altMask = XCB_MOD_MASK_1;
constexpr int capsLockMask = XCB_MOD_MASK_LOCK;
constexpr int numLockMask = XCB_MOD_MASK_2;

int maskOf(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ControlModifier ? XCB_MOD_MASK_CONTROL : 0)
        | (modifiers & Qt::AltModifier ? altMask : 0)
        | (modifiers & Qt::ShiftModifier ? XCB_MOD_MASK_SHIFT : 0);
}

} // namespace

HotKey::HotKey(const QString& display, QKeyCombination keys, std::function<void()> action)
    : m_connection(display)
    , m_keys(keys)
    , m_action(std::move(action))
{
    grab();
    m_connection.listen([this](const xcb_generic_event_t& event) { handle(event); });
}

/// The key that bears the letter in the first of the user's layouts that has it; 0 when none has.
xcb_keycode_t HotKey::findKeyCode() const
{
    if (!m_connection.isOpen())
        return 0;
    const xcb_setup_t* setup = xcb_get_setup(m_connection.get());
    const int keyCount = setup->max_keycode - setup->min_keycode + 1;
    const auto mapping = m_connection.ask(xcb_get_keyboard_mapping, xcb_get_keyboard_mapping_reply,
                                          setup->min_keycode, keyCount);
    if (!mapping)
        return 0;

    // A Latin letter's symbol is its character code.
    const xcb_keysym_t letter = QChar::toLower(char32_t(m_keys.key()));
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    for (int column = 0; column < mapping->keysyms_per_keycode; ++column) {
        for (int key = 0; key < keyCount; ++key) {
            if (symbols[key * mapping->keysyms_per_keycode + column] == letter)
                return setup->min_keycode + key;
        }
    }
    return 0;
}

void HotKey::grab()
{
    // After a switch to a layout without Latin letters, the key stays where it was.
    const xcb_keycode_t keyCode = findKeyCode();
    if (keyCode == 0 || keyCode == m_keyCode)
        return;
    m_keyCode = keyCode;

    m_connection.perform(xcb_ungrab_key_checked, XCB_GRAB_ANY, m_connection.root(), XCB_MOD_MASK_ANY);
    for (const int locks : {0, capsLockMask, numLockMask, capsLockMask | numLockMask}) {
        m_connection.perform(xcb_grab_key_checked, false, m_connection.root(),
                             maskOf(m_keys.keyboardModifiers()) | locks, m_keyCode, XCB_GRAB_MODE_ASYNC,
                             XCB_GRAB_MODE_ASYNC);
    }
}

void HotKey::handle(const xcb_generic_event_t& event)
{
    if (event.response_type == XCB_MAPPING_NOTIFY)
        grab();
    if (event.response_type != XCB_KEY_PRESS && event.response_type != XCB_KEY_RELEASE)
        return;

    // While the hot key is down, all other keys come here too.
    const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
    if (key.detail != m_keyCode)
        return;

    // A held key repeats as a release and a press at the very same time.
    if (event.response_type == XCB_KEY_RELEASE)
        m_lastRelease = key.time;
    else if (key.time != m_lastRelease)
        QMetaObject::invokeMethod(this, m_action, Qt::QueuedConnection);
}

} // namespace quorvel
