/*
 * Checks that shareWith() lets an entry live in the other list where both agree, without changing
 * a value.
 */
#include "engine/TermResults.h"

#include "support/Testing.h"

namespace quorvel::test {
namespace {

TEST(TermResults, SharingChangesNothingButWhereTheMissingWordsAreKept)
{
    const QList<TermResult> nothing = TermResults::nothingFound({"a", "b", "c", "d"});
    const QList<TermResult> found = {{"a", 1, {{"", "A", ""}}}, {"b", 0, {}}, {"other", 0, {}}, {"d", 7, {}}};

    TermResults results(found);
    results.shareWith(nothing);
    // Shifted by one, no term stands at its own place, so nothing may change.
    results.shareWith(nothing.mid(1));

    EXPECT_TRUE(QList<TermResult>(results.begin(), results.end()) == found);
    EXPECT_EQ(&results[1], &nothing[1]);
    EXPECT_TRUE(results == TermResults(found));
    EXPECT_FALSE(results == TermResults(nothing));
}

} // namespace
} // namespace quorvel::test
