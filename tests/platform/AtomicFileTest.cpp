/*
 * Checks that writeAtomically swaps in the new content whole, with no other file left in the
 * folder, and throws Error when the target's folder does not exist.
 */
#include "platform/AtomicFile.h"

#include "platform/Error.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QDir>

namespace quorvel::test {

TEST(AtomicFile, ReplacesAFileAndLeavesNothingBeside)
{
    const TemporaryFolder folder;
    const QString path = folder.write("results.csv", "an older and longer text");
    writeAtomically(path, "new");
    EXPECT_EQ(contentsOf(path), "new");
    // Hidden files are listed too, so a leftover with a dot name would also fail this.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"results.csv"});
}

TEST(AtomicFile, ReportsAFailure)
{
    const TemporaryFolder folder;
    EXPECT_THROW(writeAtomically(folder.path("missing/results.csv"), "new"), Error);
}

} // namespace quorvel::test
