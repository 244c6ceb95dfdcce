#include "platform/WorkProgress.h"

namespace quorvel::WorkProgress {
namespace {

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

} // namespace quorvel::WorkProgress
