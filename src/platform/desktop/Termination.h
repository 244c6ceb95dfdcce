#pragma once

namespace quorvel {

/// Makes SIGTERM, SIGINT and SIGHUP end the event loop, so that they quit as the Quit command does.
void quitOnTerminationSignals();

} // namespace quorvel
