/*
 * Checks when a request to quit leaves at once, waits for an export or asks first. The fixture
 * scans one file, then a helper changes the words and exports before the rescan is done, so that
 * the export has to wait. Leaving is a callback that counts, which lets a test go on after it.
 */
#include "app/Quitting.h"

#include "model/ModelTest.h"

namespace quorvel::test {
namespace {

class Quit : public ModelTest {
protected:
    Quit()
    {
        setWords("alpha");
        add({write("a.txt", "alpha beta beta")});
    }

    /// An export asked for while the rescan for new words is under way.
    QString exportDuringRescan(const QString& name, const QString& words)
    {
        // The path must be queued before the export asks for it, and the words must change before
        // the export so that it finds a rescan under way.
        dialogs.savePathsToChoose = {folder.path(name)};
        model->setTermsText(words);
        model->exportCSV();
        EXPECT_EQ(model->waitingExports(), QStringList(folder.path(name)));
        return folder.path(name);
    }

    int leaves = 0;
};

TEST_F(Quit, LeavesOnceTheExportThatWaitsForARescanIsWritten)
{
    Quitting quitting(*model, dialogs, [&] { ++leaves; });
    quitting.request(Quitting::From::command);
    EXPECT_EQ(leaves, 1);

    const QString path = exportDuringRescan("beta.csv", "beta");
    quitting.request(Quitting::From::command);
    EXPECT_EQ(leaves, 1);
    settle();
    EXPECT_EQ(leaves, 2);
    // The count of 2 is that of "beta"; the old word "alpha" occurs once, so a file written from
    // the former results would differ.
    EXPECT_THAT(contentsOf(path).toStdString(),
                testing::HasSubstr("a.txt," + folder.path().toStdString() + ",1/1,2,,2\r\n"));
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

TEST_F(Quit, ASecondQuitMeanwhileAsksAndOneBySignalLeaves)
{
    Quitting quitting(*model, dialogs, [&] { ++leaves; });
    exportDuringRescan("beta.csv", "beta");
    dialogs.buttonsToPress = {"Wait", "Quit Anyway"};
    // The first request waits without asking, the second is answered with "Wait" and the third
    // with "Quit Anyway", which leaves.
    for (int request = 1; request <= 3; ++request)
        quitting.request(Quitting::From::command);
    ASSERT_EQ(dialogs.alerts.size(), 2);
    EXPECT_EQ(dialogs.alerts[0].message, "Quit without saving beta.csv?");
    EXPECT_EQ(leaves, 1);

    // Adding 10 tells this callback from the first: 11 means that the two signals together left
    // once.
    Quitting bySignal(*model, dialogs, [&] { leaves += 10; });
    bySignal.request(Quitting::From::signal);
    bySignal.request(Quitting::From::signal);
    EXPECT_EQ(leaves, 11);
    EXPECT_EQ(dialogs.alerts.size(), 2);
}

} // namespace
} // namespace quorvel::test
