/*
 * Moves time from one due moment to the next, running each action with the clock set to its own
 * moment. A repetition lasts as long as the QObject that repeat() hands to its caller.
 */
#include "support/FakeClock.h"

#include <algorithm>

namespace quorvel::test {

void FakeClock::advance(std::chrono::milliseconds duration)
{
    const TimePoint end = m_now + duration;
    while (true) {
        // Done on every round, since the last action may have destroyed an owner.
        m_timers.removeIf([](const Timer& timer) { return !timer.owner; });
        const auto next = std::ranges::min_element(m_timers, {}, &Timer::due);
        if (next == m_timers.end() || next->due > end)
            break;

        m_now = next->due;
        // Moved on before the action runs, because timers added by it may invalidate `next`. With
        // an interval of 100, advance(250) runs the action at 100 and 200.
        next->due += next->interval;
        // A copy, since the action may add timers.
        const std::function<void()> action = next->action;
        action();
    }
    m_now = end;
}

qsizetype FakeClock::timerCount() const
{
    return std::ranges::count_if(m_timers, [](const Timer& timer) { return !timer.owner.isNull(); });
}

std::unique_ptr<QObject> FakeClock::repeat(std::chrono::milliseconds interval, std::function<void()> action)
{
    auto owner = std::make_unique<QObject>();
    m_timers.append({owner.get(), m_now + interval, interval, std::move(action)});
    return owner;
}

} // namespace quorvel::test
