#pragma once

#include <chrono>
#include <functional>
#include <thread>

/// Tells whoever watches a long piece of work that it is getting on: a page read, recognised or drawn, a part
/// of a document parsed. Nobody watches unless a watcher is set, and then ticks may come from any thread.
namespace quorvel::WorkProgress {

void tick();

/// Called for each tick, on the ticking thread. Set it once, before the work starts.
void setWatcher(std::function<void()> watcher);

/// Ticks once in every `steps` steps, for work whose steps are too small and too many to tell of each.
class Pace {
public:
    explicit Pace(int steps)
        : m_steps(steps)
    {
    }

    void step()
    {
        if (++m_taken >= m_steps) {
            m_taken = 0;
            tick();
        }
    }

private:
    int m_steps;
    int m_taken = 0;
};

/// Ticks from a thread of its own for as long as it lives. Only for one call into a library that works its
/// way through a bounded task and cannot tell of its steps, since nothing but the overall limit then watches
/// that call.
class Ongoing {
public:
    Ongoing();
    ~Ongoing();
    Ongoing(const Ongoing&) = delete;
    Ongoing& operator=(const Ongoing&) = delete;

private:
    std::jthread m_ticker;
};

} // namespace quorvel::WorkProgress
