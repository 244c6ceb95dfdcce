#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace quorvel::bench {

/// Measures, from its making on, the longest time that the main loop left a due timer waiting: as long as a
/// key press would have waited. Prepare whatever is slow and is not to be measured before making one.
class LongestTurn {
public:
    LongestTurn();

    /// Runs the main loop, as the application does, until `condition` holds. It is asked every millisecond.
    void runUntil(const std::function<bool()>& condition);
    void runFor(std::chrono::milliseconds duration);

    double milliseconds() const;
    /// Prints the row of a figure that allows no turn over `limit`.
    void report(const QString& name, std::chrono::milliseconds limit = std::chrono::milliseconds(50)) const;

private:
    QTimer m_heartbeat;
    QElapsedTimer m_sinceBeat;
    qint64 m_longestNanoseconds = 0;
};

} // namespace quorvel::bench
