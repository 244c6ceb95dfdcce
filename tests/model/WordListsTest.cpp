/*
 * Covers the named word lists of a model: how names are made unique, how switching and deleting
 * choose the current words, and what a relaunch brings back.
 */
#include "model/ModelTest.h"

namespace quorvel::test {
namespace {

using WordListsTest = ModelTest;
using Words = ScanModel::NewListWords;

TEST_F(WordListsTest, NamesAreTrimmedAndNeverRepeatInAnyCase)
{
    // The order matters, as each new name joins those taken. The model already starts with a list
    // called "my words" in some case, so the third request gets 2 and the fourth 3.
    for (const auto& [requested, given] : {std::pair{" \n", "Untitled List"},
                                           {"", "Untitled List 2"},
                                           {"my words", "my words 2"},
                                           {"My Words", "My Words 3"},
                                           {" Words\n", "Words"}}) {
        model->newList(requested, Words::empty);
        EXPECT_EQ(model->currentList().name, given);
    }
    // A blank name leaves the present one. A name that differs from the list's own only in case
    // counts as taken, so "words" becomes "words 2".
    for (const auto& [requested, given] :
         {std::pair{"  Words  ", "Words"}, {" ", "Words"}, {"words", "words 2"}, {" Skills ", "Skills"}}) {
        model->renameCurrentList(requested);
        EXPECT_EQ(model->currentList().name, given);
    }

    relaunch();
    EXPECT_EQ(model->currentList().name, "Skills");
}

TEST_F(WordListsTest, EachListKeepsItsWordsAndTheCurrentOneIsScannedFor)
{
    add({write("a.txt", "one two two")});
    const QUuid first = model->currentListID();
    model->setTermsText("one");
    model->newList("Copy", Words::copyingCurrent);
    setWords(model->termsText() + ", two");
    EXPECT_EQ(model->files()[0].total(), 3);

    model->selectList(first);
    // An ID that no list has changes nothing, so the first list stays current.
    model->selectList(QUuid::createUuid());
    settle();
    EXPECT_EQ(model->termsText(), "one");
    EXPECT_EQ(model->lists()[1].text, "one, two");
    EXPECT_EQ(model->files()[0].total(), 1);

    model->selectList(first);
    // Selecting the current list starts no rescan, hence no waiting here.
    EXPECT_TRUE(model->isSettled());
}

TEST_F(WordListsTest, DeletingMovesToTheListBeforeAndSparesTheLast)
{
    for (const char* name : {"b", "c", "d"}) {
        model->newList(name, Words::empty);
        model->setTermsText(name);
    }

    // The lists are now the initial one, b, c and d. Deleting c moves to b; deleting the initial
    // one, which has none before it, also moves to b. Deleting b then leaves d, which the last
    // call spares.
    model->selectList(model->lists()[2].id);
    model->deleteCurrentList();
    EXPECT_EQ(model->termsText(), "b");

    model->selectList(model->lists()[0].id);
    model->deleteCurrentList();
    EXPECT_EQ(model->termsText(), "b");

    model->deleteCurrentList();
    model->deleteCurrentList();
    settle();
    EXPECT_EQ(model->terms(), QStringList("d"));
    relaunch();
    EXPECT_EQ(model->lists().size(), 1);
}

} // namespace
} // namespace quorvel::test
