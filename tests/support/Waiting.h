#pragma once

#include <QtCore/qtestsupport_core.h>

#include <chrono>

namespace quorvel::test {

/// Runs the event loop until `condition` holds. The limit is generous: it only ends a test that has failed.
template <typename Condition>
[[nodiscard]] bool eventually(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(60))
{
    return QTest::qWaitFor(std::move(condition), static_cast<int>(limit.count()));
}

} // namespace quorvel::test
