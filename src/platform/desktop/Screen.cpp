#include "platform/desktop/Screen.h"

#include "platform/desktop/x11/X11Screen.h"

#include <QGuiApplication>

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

Screen& Screen::shared()
{
    static Screen* const screen = screenOfThisSession().release();
    return *screen;
}

} // namespace quorvel
