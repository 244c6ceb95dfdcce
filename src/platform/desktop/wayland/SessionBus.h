#pragma once

#include <QDBusMessage>

namespace quorvel {

/// Sends a call whose answer does not matter, and returns once it has left, even though Quorvel may quit at
/// once. A question to the bus itself is answered only after what was sent before it has gone out.
void sendBeforeQuitting(const QDBusMessage& call);

} // namespace quorvel
