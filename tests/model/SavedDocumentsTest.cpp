/*
 * Checks that the list of documents outlives a relaunch. Each test starts with three saved files
 * and a fresh model that has not restored them, then changes the disk, the settings or the model,
 * and compares the names listed afterwards.
 */
#include "model/ModelTest.h"

#include "platform/AtomicFile.h"

#include <QFile>

namespace quorvel::test {
namespace {

class SavedDocumentsTest : public ModelTest {
protected:
    SavedDocumentsTest()
    {
        add({write("a.txt"), write("b.txt"), write("c.txt")});
        relaunch();
    }

    QString restored()
    {
        model->restoreDocuments();
        settle();
        return listed();
    }
};

TEST_F(SavedDocumentsTest, RenamedAndReplacedDocumentsComeBackAndDeletedOnesDoNot)
{
    QFile::rename(folder.path("a.txt"), folder.path("renamed.txt"));
    writeAtomically(folder.path("b.txt"), "saved by an editor");
    QFile::remove(folder.path("c.txt"));

    // The names as they are now decide the order: a.txt was first in the list, but as renamed.txt
    // it follows b.txt.
    EXPECT_EQ(restored(), "b.txt renamed.txt");
    EXPECT_EQ(settings->value<QStringList>("documents"),
              QStringList({folder.path("b.txt"), folder.path("renamed.txt")}));

    // The restore has renewed the bookmark of the replaced file.
    QFile::rename(folder.path("b.txt"), folder.path("b2.txt"));
    relaunch();
    EXPECT_EQ(restored(), "b2.txt renamed.txt");
}

TEST_F(SavedDocumentsTest, ThePathsServeOnlyWhenTheBookmarksAreUnusable)
{
    settings->set("documentBookmarks", QString("nonsense"));
    EXPECT_EQ(restored(), "a.txt b.txt c.txt");

    // This value has the type of a bookmark list, so it counts although no entry can be resolved,
    // and the paths, still good, are not used.
    settings->set("documentBookmarks", QByteArrayList{"nonsense", ""});
    relaunch();
    EXPECT_EQ(restored(), "");
}

TEST_F(SavedDocumentsTest, RemovalsAreSavedAndASecondRestoreDoesNothing)
{
    restored();
    model->remove({url("b.txt")});
    relaunch();
    EXPECT_EQ(restored(), "a.txt c.txt");

    // A restore from these settings would list b.txt alone, so the unchanged list shows that the
    // second call ignores them.
    settings->set("documentBookmarks", false);
    settings->set("documents", QStringList(folder.path("b.txt")));
    EXPECT_EQ(restored(), "a.txt c.txt");
}

// In the next three the restore is still under way, unless its thread was exceptionally quick.

TEST_F(SavedDocumentsTest, NothingDoneDuringTheRestoreSavesAPartOfTheList)
{
    model->restoreDocuments();
    model->remove({url("never listed.txt")});
    model->add({url("a.txt")});
    relaunch();

    EXPECT_EQ(restored(), "a.txt b.txt c.txt");
}

TEST_F(SavedDocumentsTest, ChangesDuringTheRestoreTakeEffectInTheirOrder)
{
    model->restoreDocuments();
    model->add({write("0.txt")});
    model->remove({url("a.txt"), url("b.txt")});
    add({url("a.txt")});

    // The restored files take their place before the later additions. a.txt is removed from among
    // them and added anew, so it goes to the end.
    EXPECT_EQ(listed(), "c.txt 0.txt a.txt");
}

TEST_F(SavedDocumentsTest, ClearingDuringTheRestoreIsFinal)
{
    model->restoreDocuments();
    model->clear();
    QCoro::waitFor(model->add({write("new.txt")}));
    EXPECT_EQ(listed(), "new.txt");

    relaunch();
    EXPECT_EQ(restored(), "new.txt");
}

} // namespace
} // namespace quorvel::test
