#include "platform/desktop/x11/X11Screen.h"

#include "platform/desktop/ApplicationName.h"
#include "platform/desktop/Monitors.h"
#include "platform/desktop/x11/HotKey.h"
#include "platform/desktop/x11/X11Camera.h"
#include "platform/desktop/x11/X11Wheel.h"
#include "platform/desktop/x11/X11Window.h"

#include <QApplication>
#include <QWidget>

#include <xcb/composite.h>
#include <xcb/xinput.h>

#include <algorithm>

namespace quorvel {
namespace {

/// A window has to be larger than this to be worth following.
constexpr QSize trivialSize(80, 60);

/// X11 reports the wheel as buttons: up, down, left, right.
constexpr quint32 firstWheelButton = 4;
constexpr quint32 lastWheelButton = 7;

bool pointerIsOverOwnWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* window) { return window->isVisible() && window->underMouse(); });
}

} // namespace

X11Screen::X11Screen(const QString& display)
    : m_display(display)
    , m_connection(display)
    , m_hasExtensions(negotiateExtensions())
    , m_seesWheel(negotiateWheelEvents())
{
    const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    m_connection.perform(xcb_change_window_attributes_checked, m_connection.root(), XCB_CW_EVENT_MASK,
                         &events);
    m_connection.listen([this](const xcb_generic_event_t& event) { handle(event); });
}

bool X11Screen::negotiateExtensions() const
{
    return !m_connection.hasExtension("XWAYLAND") && m_connection.hasExtension("Composite")
        && m_connection.ask(xcb_composite_query_version, xcb_composite_query_version_reply, 0, 4);
}

bool X11Screen::negotiateWheelEvents() const
{
    // Version 2.2 of the input extension reports the wheel even while another application holds the pointer.
    // Without it the overlay still works, only without clearing its marks at once when the user scrolls.
    // A request of an extension that the server lacks would close the connection.
    return m_connection.hasExtension("XInputExtension")
        && m_connection.ask(xcb_input_xi_query_version, xcb_input_xi_query_version_reply, 2, 2);
}

bool X11Screen::tellsFrontWindow() const
{
    // A window manager that has gone leaves its properties behind, but not its check window.
    const xcb_window_t root = m_connection.root();
    const xcb_window_t check = m_connection.numbers(root, "_NET_SUPPORTING_WM_CHECK").value(0);
    return check != XCB_NONE && m_connection.numbers(check, "_NET_SUPPORTING_WM_CHECK").value(0) == check
        && m_connection.numbers(root, "_NET_SUPPORTED").contains(m_connection.atom("_NET_ACTIVE_WINDOW"));
}

std::optional<TrackedWindow> X11Screen::frontWindow()
{
    const xcb_window_t active = m_connection.numbers(m_connection.root(), "_NET_ACTIVE_WINDOW").value(0);
    if (active == XCB_NONE)
        return {};
    const qint64 processId = X11Window(m_connection, active).processId();
    if (processId == QCoreApplication::applicationPid())
        return {};
    if (auto front = trackableWindow(active); front || processId == 0)
        return front;

    // A palette has the focus, say: the application's document lies behind it.
    const QList<quint32> backToFront = m_connection.numbers(m_connection.root(), "_NET_CLIENT_LIST_STACKING");
    for (auto id = backToFront.rbegin(); id != backToFront.rend(); ++id) {
        if (X11Window(m_connection, *id).processId() != processId)
            continue;
        if (auto front = trackableWindow(*id))
            return front;
    }
    return {};
}

std::optional<TrackedWindow> X11Screen::trackableWindow(xcb_window_t id)
{
    const X11Window candidate(m_connection, id);
    if (!candidate.isShowing() || !candidate.isOrdinary())
        return {};
    auto tracked = window(id);
    if (!tracked || tracked->frame.width() <= trivialSize.width()
        || tracked->frame.height() <= trivialSize.height())
        return {};
    return tracked;
}

std::optional<TrackedWindow> X11Screen::window(quint32 id)
{
    const X11Window window(m_connection, id);
    const QRect pixels = window.frame();
    if (pixels.isEmpty())
        return {};
    return TrackedWindow{.id = id,
                         .appName = appName(window),
                         .frame = Monitors::inPoints(pixels, Monitors::current().of(pixels)),
                         .processId = window.processId(),
                         .windowClass = window.windowClass(),
                         .title = window.title(),
                         .pixels = pixels};
}

QString X11Screen::appName(const X11Window& window)
{
    const QStringList identifiers = window.applicationIdentifiers();
    QString& name = m_appNames[identifiers];
    if (name.isEmpty())
        name = applicationName(identifiers);
    if (name.isEmpty())
        name = window.windowClass();
    if (name.isEmpty())
        name = "this app";
    return name;
}

std::shared_ptr<WindowCamera> X11Screen::camera(const TrackedWindow& window)
{
    return std::make_shared<X11Camera>(m_display, window.id, Monitors::current().of(window.pixels).scale);
}

void X11Screen::keepAbove(WId own, const TrackedWindow& window)
{
    // No higher than needed: menus and screen lockers stay on top.
    const xcb_window_t decorated = X11Window(m_connection, window.id).outermost();
    const QList<xcb_window_t> backToFront = X11Window(m_connection, m_connection.root()).children();
    if (backToFront.indexOf(own) >= backToFront.indexOf(decorated))
        return;
    const quint32 values[] = {decorated, XCB_STACK_MODE_ABOVE};
    m_connection.perform(xcb_configure_window_checked, own,
                         XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
}

void X11Screen::placeOver(QWidget& own, const TrackedWindow& window)
{
    const QRect before = own.geometry();
    Screen::placeOver(own, window);

    // Qt rounds to whole points before it multiplies back, which misses every other pixel at scale 2. Asked
    // on Qt's own connection, the server handles this after whatever Qt asked, and Qt learns the outcome.
    auto* const qtDisplay = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!qtDisplay
        || (own.geometry() == before && X11Window(m_connection, own.winId()).frame() == window.pixels))
        return;
    const QRect& pixels = window.pixels;
    const quint32 values[] = {static_cast<quint32>(pixels.x()), static_cast<quint32>(pixels.y()),
                              static_cast<quint32>(pixels.width()), static_cast<quint32>(pixels.height())};
    xcb_configure_window(qtDisplay->connection(), own.winId(),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                             | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(qtDisplay->connection());
}

bool X11Screen::placePointer(const TrackedWindow& window)
{
    return X11Wheel(m_connection, window.id).placePointer();
}

bool X11Screen::scroll(const TrackedWindow& window, int points, Reach reach)
{
    return X11Wheel(m_connection, window.id).scroll(points, static_cast<int>(window.frame.height()), reach);
}

void X11Screen::startWatchingWheel()
{
    if (m_seesWheel)
        selectInputEvents(XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS);
}

void X11Screen::stopWatchingWheel()
{
    if (m_seesWheel)
        selectInputEvents(0);
}

void X11Screen::selectInputEvents(quint32 mask)
{
    const struct {
        xcb_input_event_mask_t header;
        quint32 mask;
    } selection = {{.deviceid = XCB_INPUT_DEVICE_ALL_MASTER, .mask_len = 1}, mask};
    m_connection.perform(xcb_input_xi_select_events_checked, m_connection.root(), 1, &selection.header);
}

std::unique_ptr<QObject> X11Screen::registerHotKey(QKeyCombination keys, std::function<void()> action)
{
    return std::make_unique<HotKey>(m_display, keys, std::move(action));
}

void X11Screen::handle(const xcb_generic_event_t& event)
{
    if (event.response_type == XCB_PROPERTY_NOTIFY) {
        if (reinterpret_cast<const xcb_property_notify_event_t&>(event).atom
            != m_connection.atom("_NET_ACTIVE_WINDOW"))
            return;
        if (const auto front = frontWindow())
            Q_EMIT windowActivated(*front);
    } else if (event.response_type == XCB_GE_GENERIC) {
        // Button presses are the only events of this kind that we ask for.
        const quint32 button = reinterpret_cast<const xcb_input_raw_button_press_event_t&>(event).detail;
        if (button >= firstWheelButton && button <= lastWheelButton && !pointerIsOverOwnWindow())
            Q_EMIT wheelTurned();
    }
}

} // namespace quorvel
