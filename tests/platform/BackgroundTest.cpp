/*
 * Blocks on inBackground with QCoro::waitFor to check that the work runs on another thread and
 * that its exception reaches the coroutine awaiting it.
 */
#include "platform/Background.h"

#include "platform/Error.h"
#include "support/Testing.h"

#include <QThread>

namespace quorvel::test {

TEST(Background, GivesTheResultFromAnotherThread)
{
    EXPECT_NE(QCoro::waitFor(inBackground([] { return QThread::currentThreadId(); })),
              QThread::currentThreadId());
}

TEST(Background, PassesOnTheExceptionThatWasThrown)
{
    const auto describeFailure = []() -> QCoro::Task<QString> {
        try {
            co_await inBackground([] { throw Error("Out of paper"); });
        } catch (const Error& error) {
            co_return error.description();
        }
        // Reached only if nothing was thrown, and the empty text then fails the comparison.
        co_return QString();
    };
    EXPECT_EQ(QCoro::waitFor(describeFailure()), "Out of paper");
}

} // namespace quorvel::test
