#include "engine/FileAccess.h"

#include "support/Testing.h"

namespace quorvel::test {

TEST(FileAccess, EachGrantIsBegunAndEndedOnce)
{
    QStringList calls;
    FileAccess access({[&](const QString& path) {
                           calls << "grant " + path;
                           return path != "refused";
                       },
                       [&](const QString& path) { calls << "revoke " + path; }});
    for (const char* path : {"a", "a", "refused"})
        access.start(path);
    for (const char* path : {"a", "a", "refused", "never started"})
        access.stop(path);
    EXPECT_THAT(calls, testing::ElementsAre("grant a", "grant refused", "revoke a"));
}

} // namespace quorvel::test
