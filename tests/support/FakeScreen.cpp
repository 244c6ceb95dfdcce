/*
 * Answers for a desktop from a hash of windows that the test fills, with `m_front` as the id of
 * the one in front. Cameras hold just an id and a reference to the screen, and get their images
 * from its `picture` function.
 */
#include "support/FakeScreen.h"

namespace quorvel::test {
namespace {

class FakeCamera : public WindowCamera {
public:
    FakeCamera(FakeScreen& screen, quint32 id)
        : m_screen(screen)
        , m_id(id)
    {
        ++m_screen.cameraCount;
    }

    ~FakeCamera() override { --m_screen.cameraCount; }

    QImage takePicture() override { return m_screen.picture(m_id); }

private:
    FakeScreen& m_screen;
    quint32 m_id;
};

} // namespace

void FakeScreen::activate(TrackedWindow window)
{
    // The offscreen platform of the tests has one monitor, at scale 1.
    if (window.pixels.isEmpty())
        window.pixels = window.frame.toRect();
    m_windows.insert(window.id, window);
    // The new front is stored before the signal goes out, so a slot that asks for it gets this
    // window. Updating the window already in front emits nothing.
    if (std::exchange(m_front, window.id) != window.id)
        Q_EMIT windowActivated(window);
}

void FakeScreen::turnWheel()
{
    if (watchingWheel)
        Q_EMIT wheelTurned();
}

std::optional<TrackedWindow> FakeScreen::frontWindow()
{
    // Runs before the lookup, so what it changes shows in this very answer.
    onFrontWindow();
    return tellsFront ? window(m_front) : std::nullopt;
}

std::optional<TrackedWindow> FakeScreen::window(quint32 id)
{
    return m_windows.contains(id) ? std::optional(m_windows.value(id)) : std::nullopt;
}

std::shared_ptr<WindowCamera> FakeScreen::camera(const TrackedWindow& window)
{
    return std::make_shared<FakeCamera>(*this, window.id);
}

} // namespace quorvel::test
