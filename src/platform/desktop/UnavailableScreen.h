/*
 * Answers each question about the desktop with nothing or false and ignores each request, so that
 * callers need no special case for a session without a view of other windows.
 */
#pragma once

#include "platform/desktop/Screen.h"

namespace quorvel {

/// A session that does not let Quorvel see other applications' windows, and what the user can do about it.
class UnavailableScreen : public Screen {
public:
    explicit UnavailableScreen(QString remedy)
        : m_remedy(std::move(remedy))
    {
    }

    bool isAvailable() const override { return false; }
    bool hasCompositor() const override { return false; }
    bool tellsFrontWindow() const override { return false; }
    std::optional<TrackedWindow> frontWindow() override { return {}; }
    std::optional<TrackedWindow> window(quint32) override { return {}; }
    // Alone in not answering empty, since Screen promises a camera that is never null. Its
    // pictures are null, as those of a closed window are.
    std::shared_ptr<WindowCamera> camera(const TrackedWindow&) override;
    void keepAbove(WId, const TrackedWindow&) override {}
    QString remedy() const override { return m_remedy; }
    bool canSendInput() const override { return false; }
    bool placePointer(const TrackedWindow&) override { return false; }
    bool scroll(const TrackedWindow&, int, Reach) override { return false; }
    void startWatchingWheel() override {}
    void stopWatchingWheel() override {}
    // The action is dropped and never called.
    std::unique_ptr<QObject> registerHotKey(QKeyCombination, std::function<void()>) override { return {}; }

private:
    const QString m_remedy;
};

} // namespace quorvel
