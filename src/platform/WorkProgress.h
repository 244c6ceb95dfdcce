#pragma once

#include <functional>

/// Tells whoever watches a long piece of work that it is getting on: a page read, recognised or drawn.
/// Nobody watches unless a watcher is set, and then ticks may come from any thread.
namespace quorvel::WorkProgress {

void tick();

/// Called for each tick, on the ticking thread. Set it once, before the work starts.
void setWatcher(std::function<void()> watcher);

} // namespace quorvel::WorkProgress
