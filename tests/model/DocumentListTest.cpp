#include "model/ModelTest.h"

namespace quorvel::test {
namespace {

class DocumentListTest : public ModelTest {
protected:
    DocumentListTest()
    {
        model->setTermsText("x, y");
        add({write("a10.txt", "x x x"), write("B.txt", "none"), write("bad.pdf"), write("c.txt", "x y")});
        add({write("a9.txt", "y")});
    }

    QString table() const
    {
        QStringList names;
        for (const QUrl& row : model->sortedFiles())
            names.append(row.fileName().section('.', 0, 0));
        return names.join(' ');
    }
};

TEST_F(DocumentListTest, TheTableFollowsTheOrderAndTheResultsAndKeepsEqualRowsAsAdded)
{
    using Key = SortOrder::Key;
    EXPECT_EQ(table(), "c a10 a9 B bad");
    for (const auto& [order, rows] :
         {std::pair{SortOrder{Key::matched, Qt::AscendingOrder}, "bad B a10 a9 c"},
          {{Key::name, Qt::AscendingOrder}, "a9 a10 B bad c"},
          {{Key::name, Qt::DescendingOrder}, "c bad B a10 a9"},
          {{Key::total, Qt::DescendingOrder}, "a10 c a9 B bad"}}) {
        model->setSortOrder(order);
        EXPECT_EQ(table(), rows);
    }

    setWords("none");
    EXPECT_EQ(table(), "B a10 c a9 bad");
}

TEST_F(DocumentListTest, RemovingTheSelectedDocumentSelectsItsNearestRemainingNeighbour)
{
    QObject::connect(&*model, &ScanModel::filesChanged,
                     [&] { EXPECT_EQ(model->selection().has_value(), model->selectedFile() != nullptr); });
    model->setSelection(url("a10.txt"));

    model->remove({url("a10.txt"), url("a9.txt")});
    EXPECT_EQ(model->selection(), url("B.txt"));
    model->remove({url("bad.pdf"), url("never listed.txt")});
    EXPECT_EQ(model->selection(), url("B.txt"));
    model->remove({url("B.txt")});
    EXPECT_EQ(model->selection(), url("c.txt"));
    model->remove({url("c.txt")});
    EXPECT_FALSE(model->selection());
}

TEST_F(DocumentListTest, TotalsFollowRemovalsAndAreAbsentWithoutAnyResult)
{
    EXPECT_EQ(model->totalMatches(0), 4);
    EXPECT_EQ(model->totalMatches(1), 2);
    EXPECT_EQ(model->totalMatches(2), 0);
    EXPECT_EQ(model->totalMatches(-1), 0);

    model->remove({url("a10.txt"), url("c.txt")});
    EXPECT_EQ(model->totalMatches(0), 0);
    EXPECT_EQ(model->totalMatches(1), 1);

    model->remove({url("B.txt"), url("a9.txt")});
    EXPECT_EQ(listed(), "bad.pdf");
    EXPECT_FALSE(model->totalMatches(0));
}

TEST_F(DocumentListTest, TotalsStandUnderTheWordsTheyWereCountedFor)
{
    // x totals 4 and y 2: while the new words are being counted, y's 2 must not stand under z.
    std::optional<qint64> secondWhileRecounted;
    const auto once = QObject::connect(&*model, &ScanModel::termsChanged,
                                       [&] { secondWhileRecounted = model->totalMatches(1); });
    setWords("x, z");
    QObject::disconnect(once);

    EXPECT_EQ(secondWhileRecounted, std::nullopt);
    EXPECT_EQ(model->totalMatches(0), 4);
    EXPECT_EQ(model->totalMatches(1), 0);
}

TEST_F(DocumentListTest, ClearingAsksFirst)
{
    model->setSelection(url("c.txt"));
    dialogs.buttonsToPress = {"Cancel", "Remove All"};

    model->confirmClear();
    EXPECT_EQ(model->files().size(), 5);
    model->confirmClear();
    model->confirmClear();

    ASSERT_EQ(dialogs.alerts.size(), 2);
    EXPECT_EQ(dialogs.alerts[0].message, "Remove all 5 documents from the list?");
    EXPECT_EQ(table(), "");
    EXPECT_FALSE(model->selection());
    EXPECT_FALSE(model->totalMatches(0));
}

TEST_F(DocumentListTest, ClearingCountsInTheDocumentsStillBeingFound)
{
    // Enough for its search to take longer than it takes to ask, even on a busy machine: a search that is
    // over before the question lists its documents at once. 400 were too few under load.
    constexpr int inFolder = 3000;
    for (int number = 0; number < inFolder; ++number)
        write(QString("folder/%1.txt").arg(number));
    model->remove({url("a10.txt"), url("B.txt"), url("bad.pdf"), url("c.txt")});
    const auto confirm = [&](const QString& button) {
        dialogs.buttonsToPress = {button};
        model->confirmClear();
        settle();
        return dialogs.alerts.isEmpty() ? QString() : dialogs.alerts.takeLast().message;
    };

    EXPECT_EQ(confirm("Cancel"), "Remove the 1 document from the list?");
    EXPECT_EQ(table(), "a9");

    model->add({url("folder")});
    EXPECT_EQ(confirm("Remove All"), "Remove the 1 document from the list, and those still being found?");
    EXPECT_EQ(table(), "");

    model->add({url("folder")});
    EXPECT_EQ(confirm("Cancel"), "Remove the documents still being found?");
    EXPECT_EQ(model->files().size(), inFolder);

    model->add({url("folder")});
    EXPECT_EQ(confirm("Remove All"), "Remove all 3000 documents from the list, and those still being found?");
    EXPECT_EQ(table(), "");
    EXPECT_EQ(confirm("Remove All"), "");
}

} // namespace
} // namespace quorvel::test
