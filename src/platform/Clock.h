#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace quorvel {

/// Time for the controllers that live by it. Main thread only. Tests move it by hand.
class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    /// The real one.
    static Clock& shared();

    virtual ~Clock() = default;

    virtual TimePoint now() const = 0;
    /// Calls `action` after every `interval`, for as long as the answer is kept.
    [[nodiscard]] virtual std::unique_ptr<QObject> repeat(std::chrono::milliseconds interval,
                                                          std::function<void()> action)
        = 0;
};

} // namespace quorvel
