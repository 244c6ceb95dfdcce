#include "platform/desktop/Screen.h"

#include "platform/Wording.h"
#include "platform/desktop/Monitors.h"
#include "platform/desktop/UnavailableScreen.h"
#include "platform/desktop/wayland/WaylandScreen.h"
#include "platform/desktop/x11/X11Screen.h"

#include <QGuiApplication>
#include <QWidget>

namespace quorvel {
namespace {

class BlindCamera : public WindowCamera {
public:
    QImage takePicture() override { return {}; }
};

bool isWaylandSession()
{
    // A session started by hand may not say its type, and Xwayland does not always announce itself.
    return qgetenv("XDG_SESSION_TYPE") == "wayland" || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

std::unique_ptr<Screen> screenOfThisSession()
{
    if (isWaylandSession())
        return waylandScreen();
    // Qt may speak X11 within a Wayland session too, where only some of the windows could be seen.
    if (QGuiApplication::platformName() == "xcb") {
        auto screen = std::make_unique<X11Screen>(qEnvironmentVariable("DISPLAY"));
        if (screen->isAvailable())
            return screen;
    }
    return std::make_unique<UnavailableScreen>(Wording::screenReadingRemedy);
}

} // namespace

void Screen::placeOver(QWidget& own, const TrackedWindow& window)
{
    const Monitor monitor = Monitors::current().of(window.pixels);
    // Qt would convert by the monitor that the window is on now, and move it to another one only afterwards.
    if (monitor.screen && own.screen() != monitor.screen)
        own.setScreen(monitor.screen);
    const QRect points = Monitors::inWholePoints(window.pixels, monitor);
    if (own.geometry() != points)
        own.setGeometry(points);
}

std::shared_ptr<WindowCamera> UnavailableScreen::camera(const TrackedWindow&)
{
    return std::make_shared<BlindCamera>();
}

QString Screen::remedy() const
{
    return Wording::screenReadingRemedy;
}

Screen& Screen::shared()
{
    static Screen* const screen = screenOfThisSession().release();
    return *screen;
}

} // namespace quorvel
