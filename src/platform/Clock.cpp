/*
 * Supplies the real clock: steady time that no change of the system clock moves, and repeating
 * timers that stop when their owner destroys them.
 */
#include "platform/Clock.h"

#include <QTimer>

namespace quorvel {
namespace {

class SteadyClock : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }

    std::unique_ptr<QObject> repeat(std::chrono::milliseconds interval, std::function<void()> action) override
    {
        auto timer = std::make_unique<QTimer>();
        // Qt's default coarse timers may stray by five percent of the interval.
        timer->setTimerType(Qt::PreciseTimer);
        timer->callOnTimeout(std::move(action));
        timer->start(interval);
        return timer;
    }
};

} // namespace

Clock& Clock::shared()
{
    static SteadyClock clock;
    return clock;
}

} // namespace quorvel
