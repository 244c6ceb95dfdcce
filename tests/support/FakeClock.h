#pragma once

#include "platform/Clock.h"

#include <QPointer>

namespace quorvel::test {

/// A clock that stands still until the test moves it.
class FakeClock : public Clock {
public:
    /// Runs the actions that fall due on the way, in order.
    void advance(std::chrono::milliseconds duration);
    /// How many actions are being repeated.
    qsizetype timerCount() const;

    TimePoint now() const override { return m_now; }
    std::unique_ptr<QObject> repeat(std::chrono::milliseconds interval,
                                    std::function<void()> action) override;

private:
    struct Timer {
        QPointer<QObject> owner;
        TimePoint due;
        std::chrono::milliseconds interval;
        std::function<void()> action;
    };

    TimePoint m_now;
    QList<Timer> m_timers;
};

} // namespace quorvel::test
