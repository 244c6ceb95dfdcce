#pragma once

#include "support/TestDesktop.h"

namespace quorvel::test {

/// What a screen reader finds in the windows of a program on the desktop: every name and text, in order.
QStringList accessibleNames(const TestDesktop& desktop, qint64 processId);

} // namespace quorvel::test
