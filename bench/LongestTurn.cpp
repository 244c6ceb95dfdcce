/*
 * Beats a timer every millisecond and keeps the longest gap between beats, as whatever holds up
 * the main loop delays the next one. Waiting for a condition uses the same timer, after the gap
 * has been recorded.
 */
#include "LongestTurn.h"

#include "Measuring.h"

#include <QDeadlineTimer>
#include <QEventLoop>

namespace quorvel::bench {

LongestTurn::LongestTurn()
{
    m_heartbeat.setTimerType(Qt::PreciseTimer);
    m_heartbeat.callOnTimeout([this] {
        // An idle loop reads about 1 ms; a slot that runs for 30 ms reads about 30.
        m_longestNanoseconds = std::max(m_longestNanoseconds, m_sinceBeat.nsecsElapsed());
        m_sinceBeat.start();
    });
    m_heartbeat.start(1);
    m_sinceBeat.start();
}

void LongestTurn::runUntil(const std::function<bool()>& condition)
{
    QEventLoop loop;
    // With the loop as context, the connection ends when this call returns. The clock has
    // restarted by then, so the condition's own work counts towards the next gap.
    m_heartbeat.callOnTimeout(&loop, [&] {
        if (condition())
            loop.quit();
    });
    loop.exec();
}

void LongestTurn::runFor(std::chrono::milliseconds duration)
{
    runUntil([deadline = QDeadlineTimer(duration)] { return deadline.hasExpired(); });
}

double LongestTurn::milliseconds() const
{
    return static_cast<double>(m_longestNanoseconds) / 1e6;
}

void LongestTurn::report(const QString& name, std::chrono::milliseconds limit) const
{
    bench::report({.name = name,
                   .ours = milliseconds(),
                   .peerName = "a limit of",
                   .peer = static_cast<double>(limit.count()),
                   .unit = "ms"});
}

} // namespace quorvel::bench
