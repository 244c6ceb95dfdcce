#include "platform/desktop/Screen.h"

#include "platform/desktop/Monitors.h"
#include "platform/desktop/x11/X11Screen.h"

#include <QGuiApplication>
#include <QWidget>

namespace quorvel {
namespace {

class BlindCamera : public WindowCamera {
public:
    QImage takePicture() override { return {}; }
};

class UnavailableScreen : public Screen {
public:
    bool isAvailable() const override { return false; }
    bool hasCompositor() const override { return false; }
    bool tellsFrontWindow() const override { return false; }
    std::optional<TrackedWindow> frontWindow() override { return {}; }
    std::optional<TrackedWindow> window(quint32) override { return {}; }
    std::shared_ptr<WindowCamera> camera(const TrackedWindow&) override
    {
        return std::make_shared<BlindCamera>();
    }
    void keepAbove(WId, const TrackedWindow&) override {}
    bool canSendInput() const override { return false; }
    bool placePointer(const TrackedWindow&) override { return false; }
    bool scroll(const TrackedWindow&, int, Reach) override { return false; }
    void startWatchingWheel() override {}
    void stopWatchingWheel() override {}
    std::unique_ptr<QObject> registerHotKey(QKeyCombination, std::function<void()>) override { return {}; }
};

std::unique_ptr<Screen> screenOfThisSession()
{
    // Qt may speak X11 within a Wayland session too, where only some of the windows could be seen.
    if (QGuiApplication::platformName() == "xcb" && qgetenv("XDG_SESSION_TYPE") != "wayland") {
        auto screen = std::make_unique<X11Screen>(qEnvironmentVariable("DISPLAY"));
        if (screen->isAvailable())
            return screen;
    }
    return std::make_unique<UnavailableScreen>();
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

Screen& Screen::shared()
{
    static Screen* const screen = screenOfThisSession().release();
    return *screen;
}

} // namespace quorvel
