#pragma once

#include "platform/desktop/Screen.h"

#include <QHash>

#include <atomic>

namespace quorvel::test {

/// A desktop that the test arranges. It has to outlive its cameras.
class FakeScreen : public Screen {
public:
    /// Adds or updates the window, and brings it to the front. Its pixels are its frame unless it says
    /// otherwise.
    void activate(TrackedWindow window);
    void activateQuorvel() { m_front = 0; }
    void close(quint32 id) { m_windows.remove(id); }
    void turnWheel();

    bool isAvailable() const override { return available; }
    bool hasCompositor() const override { return true; }
    bool tellsFrontWindow() const override { return tellsFront; }
    std::optional<TrackedWindow> frontWindow() override;
    std::optional<TrackedWindow> window(quint32 id) override;
    std::shared_ptr<WindowCamera> camera(const TrackedWindow& window) override;
    void keepAbove(WId, const TrackedWindow&) override {}
    bool canSendInput() const override { return available; }
    bool placePointer(const TrackedWindow&) override { return true; }
    bool scroll(const TrackedWindow&, int points, Reach) override { return scrolled(points); }
    void startWatchingWheel() override { watchingWheel = true; }
    void stopWatchingWheel() override { watchingWheel = false; }
    std::unique_ptr<QObject> registerHotKey(QKeyCombination, std::function<void()>) override { return {}; }

    bool available = true;
    bool tellsFront = true; ///< when false, frontWindow() finds none
    bool watchingWheel = false;
    /// What the cameras see. Called on their thread; it may block or throw.
    std::function<QImage(quint32 id)> picture = [](quint32) { return QImage(); };
    std::function<void()> onFrontWindow = [] {}; ///< runs whenever that is asked for
    /// Takes a turn of the wheel, and says whether it arrived.
    std::function<bool(int points)> scrolled = [](int) { return true; };
    std::atomic<int> cameraCount = 0; ///< of those that exist now

private:
    QHash<quint32, TrackedWindow> m_windows;
    quint32 m_front = 0;
};

} // namespace quorvel::test
