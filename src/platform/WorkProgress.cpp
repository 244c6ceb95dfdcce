/*
 * Passes each tick to one process-wide watcher, on the thread that ticks. The watcher is read
 * without a lock, so it must be in place before any other thread can tick.
 */
#include "platform/WorkProgress.h"

#include <condition_variable>
#include <mutex>

namespace quorvel::WorkProgress {
namespace {

/// Often enough for a watcher that gives up after many seconds.
constexpr auto ongoingInterval = std::chrono::milliseconds(500);

std::function<void()>& watcher()
{
    static std::function<void()> installed;
    return installed;
}

} // namespace

void tick()
{
    if (const auto& watch = watcher())
        watch();
}

void setWatcher(std::function<void()> watch)
{
    watcher() = std::move(watch);
}

Ongoing::Ongoing()
    : m_ticker([](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any woken;
        std::unique_lock lock(mutex);
        // The predicate is always false, so a wait ends by timeout, which ticks, or by a stop
        // request, which wakes it at once and ends the loop.
        while (!woken.wait_for(lock, stop, ongoingInterval, [] { return false; }) && !stop.stop_requested())
            tick();
    })
{
}

// The jthread's destructor requests the stop and joins, so no tick from it comes later.
Ongoing::~Ongoing() = default;

} // namespace quorvel::WorkProgress
