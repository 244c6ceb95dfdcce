#pragma once

#include <functional>

namespace quorvel {

/// Makes SIGTERM, SIGINT and SIGHUP call `quit` on the main thread, so that they quit as the Quit command
/// does.
void quitOnTerminationSignals(std::function<void()> quit);

} // namespace quorvel
