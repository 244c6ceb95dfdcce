// A library that starts a thread as it is loaded, as some profilers do when preloaded.

#include <chrono>
#include <thread>

namespace {

[[maybe_unused]] const bool started = [] {
    std::thread([] {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }).detach();
    return true;
}();

} // namespace
