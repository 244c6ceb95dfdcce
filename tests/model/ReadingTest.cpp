/*
 * Exercises how a model reads, scans and rescans documents in the background, with the real engine
 * and real files. The tests steer the timing through held reads, through slots that change the
 * model from within its own signals, or through an engine kept busy, and then wait until the model
 * has settled. Where the end state matters more than the way there, the model's results are
 * compared with fresh scans of the same files, so that a result left over from an overtaken read
 * or scan shows as a difference.
 */
#include "model/ModelTest.h"

#include "support/PdfFixtures.h"

#include <random>

namespace quorvel::test {
namespace {

using Status = FileItem::Status;
using testing::UnorderedElementsAre;

class ReadingTest : public ModelTest {
protected:
    // The count covers the whole test, because a released read stays in held(): with four held and
    // one of them released, the next one is awaited with 5, not 4.
    void waitForHeldReads(qsizetype count)
    {
        ASSERT_TRUE(eventually([&] { return reads.held().size() >= count; }));
    }

    // Scans what is on the disk now with the model's present words and options. The model must
    // have settled, and needs at least one word if it lists a file, since the first word's counts
    // are summed up.
    void expectFreshResults()
    {
        const QStringList terms = engine.parseTerms(model->termsText()).result();
        qint64 firstWordTotal = 0;
        for (const FileItem& file : model->files()) {
            const auto fresh
                = engine.scan(contentsOf(file.url.toLocalFile()), terms, model->options()).result();
            EXPECT_EQ(file.status, Status::ready) << qPrintable(file.name());
            EXPECT_TRUE(file.result == fresh) << qPrintable(file.name());
            firstWordTotal += fresh->terms[0].count;
        }
        EXPECT_EQ(model->totalMatches(0).value_or(0), firstWordTotal);
        EXPECT_EQ(model->readingCount(), 0);
    }
};

TEST_F(ReadingTest, FourAreReadAtOnceAndTheRestInOrderUnlessRemoved)
{
    reads.hold();
    for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt", "5.txt", "6.txt", "7.txt"})
        write(name);
    // The empty name stands for the test's folder itself, so a single add brings in all seven
    // files.
    model->add({url("")});
    waitForHeldReads(4);
    EXPECT_THAT(reads.held(), UnorderedElementsAre("1.txt", "2.txt", "3.txt", "4.txt"));
    EXPECT_EQ(model->readingCount(), 7);
    ASSERT_TRUE(eventually([&] { return model->files()[0].progress == "held"; }));

    model->remove({url("5.txt")});
    // The four reads run side by side and may be held in another order than they started, so the
    // place of 1.txt has to be looked up.
    reads.release(reads.held().indexOf("1.txt"));
    waitForHeldReads(5);
    ASSERT_TRUE(eventually([&] { return model->files()[0].status == Status::ready; }));
    EXPECT_FALSE(model->files()[0].progress);
    // The first four places belong to the reads checked above. 5.txt was removed while it still
    // waited, so the free place goes to 6.txt.
    EXPECT_EQ(reads.held().mid(4), QStringList("6.txt"));

    // Clearing comes before the release, so that the remaining reads end when their documents are
    // no longer listed and must leave nothing behind.
    model->clear();
    reads.releaseAll();
    settle();
    EXPECT_EQ(listed(), "");
    EXPECT_EQ(model->readingCount(), 0);
}

TEST_F(ReadingTest, LongReadingsStandAsideFourAtMost)
{
    // A model is given this duration when it is made, so the change takes effect only through
    // relaunch().
    longReading = std::chrono::milliseconds(100);
    relaunch();
    reads.hold();
    for (int file = 1; file <= 10; ++file)
        write(QString("%1.txt").arg(file));
    model->add({url("")});
    waitForHeldReads(8);
    // Four stand aside and four hold the places, and no further reading starts however long they take.
    EXPECT_FALSE(eventually([&] { return reads.held().size() > 8; }, std::chrono::milliseconds(500)));

    // Once one that stands aside ends, one of the four gives its place to the next document.
    reads.release(0);
    // Read 0 was the first to be held, so it is one of those standing aside. Of the ten documents
    // nine have now started, and the tenth still waits; the exact check follows because the wait
    // would also accept more.
    waitForHeldReads(9);
    EXPECT_EQ(reads.held().size(), 9);
    reads.releaseAll();
    settle();
    EXPECT_EQ(model->readingCount(), 0);
}

TEST_F(ReadingTest, ABadDocumentFailsInItsOwnRow)
{
    model->setTermsText("word");
    add({write("a.pdf", lockedPdf()),
         write("b.pdf", textPdf({"a word among enough other text to be read as it is"}))});
    setWords("word, text");

    // Only b.pdf has text to rescan, and it holds both words, so matched() gives 2 after the edit.
    // The locked file keeps its failure in its row, and no dialog appears.
    EXPECT_EQ(model->files()[0].status, Status::failed);
    EXPECT_EQ(model->files()[0].failure, "Password-protected");
    EXPECT_EQ(model->files()[1].matched(), 2);
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

TEST_F(ReadingTest, TheLateReadOfARemovedDocumentDoesNotReachItsSuccessor)
{
    setWords("old, new");
    reads.hold();
    model->add({write("a.txt", "old")});
    // A read is held after its extraction, so read 0 already carries "old" when the file is
    // overwritten below.
    waitForHeldReads(1);
    model->remove({url("a.txt")});
    model->add({write("a.txt", "new")});
    waitForHeldReads(2);

    // The successor's read ends first and its result is in place before the older one arrives.
    // Matched by its path alone, the late read would put the count for "old" where that for "new"
    // belongs.
    reads.release(1);
    ASSERT_TRUE(eventually([&] { return model->readingCount() == 0; }));
    reads.release(0);
    settle();

    expectFreshResults();
}

TEST_F(ReadingTest, ABurstOfEditsGivesOneRescan)
{
    // The slot is connected after the file has been added, so the totals come from rescans alone.
    // "word" finds both spellings and gives 2, then case sensitivity leaves 1; a scan for "w" or
    // "wo" would add a further entry.
    add({write("a.txt", "word Word")});
    QList<qint64> totals;
    QObject::connect(&*model, &ScanModel::fileChanged,
                     [&](const QUrl& changed) { totals.append(model->file(changed)->total()); });

    for (const char* typed : {"w", "wo", "wor", "word"})
        model->setTermsText(typed);
    settle();
    model->setOptions({.caseSensitive = true});
    settle();

    EXPECT_EQ(totals, QList<qint64>({2, 1}));
}

TEST_F(ReadingTest, AnEditEndsTheRescanUnderWay)
{
    constexpr int documentCount = 200;
    for (int number = 0; number < documentCount; ++number)
        write(QString("%1.txt").arg(number), "one two two");
    add({url("")});
    int scannedForOne = 0;
    QObject::connect(&*model, &ScanModel::fileChanged, [&](const QUrl& changed) {
        // Each file has "one" once and "two" twice, so a total of 1 tells that it was scanned for
        // "one". The first such result changes the words while the other files are still to be
        // scanned.
        if (model->file(changed)->total() == 1 && ++scannedForOne == 1)
            model->setTermsText("two");
    });

    setWords("one");

    // Some results may already be on their way when the words change, hence a bound of 50 files
    // rather than exactly one.
    EXPECT_LT(scannedForOne, documentCount / 4);
    expectFreshResults();
}

TEST_F(ReadingTest, AHugeTextWhoseFirstScanIsGivenUpIsScannedAgain)
{
    setWords("old");
    // Holds at each signal: a document is ready exactly when it has a result, so giving up the
    // first scan must not leave it ready without one.
    QObject::connect(&*model, &ScanModel::fileChanged, [&](const QUrl& changed) {
        EXPECT_EQ(model->file(changed)->status == Status::ready, model->file(changed)->result.has_value());
    });
    // The padding lines have 1024 bytes each and there are sliceBytes / 1000 of them, which makes
    // the text slightly longer than one slice.
    const QByteArray text
        = "old new new\n" + (QByteArray(1023, ' ') + '\n').repeated(CoreEngine::sliceBytes / 1000);
    // An engine busy with something else keeps the scan waiting until the typing pause is over.
    std::stop_source busyWork;
    const QByteArray longText = text.repeated(8);
    for (int time = 0; time < 200; ++time)
        engine.scan(longText, {"x"}, {}, busyWork.get_token());

    model->add({write("huge.log", text)});
    // Once the text is there the read is over, and the document's scan for "old" waits behind the
    // busy work.
    ASSERT_TRUE(eventually([&] { return !model->files().isEmpty() && model->files()[0].text; }));
    model->setTermsText("new");
    QTimer::singleShot(2 * DocumentScanner::typingPause, &*model, [&] { busyWork.request_stop(); });
    settle();
    // A settle() that fails does not end the test, so the engine is freed here too in case the
    // timer has not fired.
    busyWork.request_stop();

    expectFreshResults();
}

TEST_F(ReadingTest, AReadyHugeTextKeepsItsResultWhileItsRescanIsGivenUp)
{
    setWords("old");
    add({write("huge.log",
               "old new\n" + (QByteArray(1023, ' ') + '\n').repeated(CoreEngine::sliceBytes / 500))});
    // The document is ready by now, so from here on each signalled change must find a result, even
    // while a rescan is being given up.
    QObject::connect(&*model, &ScanModel::fileChanged,
                     [&](const QUrl& changed) { EXPECT_TRUE(model->file(changed)->result); });
    // Its rescan for "new" has just started when more typing gives it up.
    QObject::connect(&*model, &ScanModel::termsChanged, [&] {
        // The second edit emits this signal again, but with two words, so the condition keeps the
        // slot from setting them over and over.
        if (model->terms() == QStringList("new"))
            model->setTermsText("new, old");
    });

    setWords("new");

    EXPECT_EQ(model->files()[0].matched(), 2);
    expectFreshResults();
}

TEST_F(ReadingTest, AfterAnyMixOfChangesEveryResultIsThatOfAFreshScan)
{
    const QStringList words = {"one", "two, One", "thre, one", "three"};
    QList<QUrl> urls;
    // File 0 is just "One ", and file 5 has "two" and "three" five times each, so that a result
    // given to the wrong file differs.
    for (int number = 0; number < 120; ++number)
        urls.append(write(QString("%1.txt").arg(number), "One " + QByteArray("two three ").repeated(number)));

    // The fixed seed repeats the sequence of numbers, though the threads' timing still decides
    // what each change meets.
    std::mt19937 random(1);
    const auto disturb = [&] {
        switch (random() % 8) {
        case 0:
            return model->setTermsText(words[random() % words.size()]);
        case 1:
            return model->setOptions({.caseSensitive = random() % 2 == 0, .wholeWord = random() % 2 == 0});
        case 2:
            return model->clear();
        case 3:
        case 4:
            return model->remove({urls[random() % urls.size()], urls[random() % urls.size()]});
        default:
            model->add(urls.mid(random() % urls.size()));
        }
    };
    // From within the model's own signals, which come in the middle of reads and rescans.
    int disturbancesLeft = 0;
    QObject::connect(&*model, &ScanModel::fileChanged, [&] {
        // The limit on disturbances lets the model come to rest; without it each rescan could set
        // off another change and settle() might never succeed.
        if (random() % 20 == 0 && disturbancesLeft-- > 0)
            disturb();
    });

    for (const QString& text : words) {
        disturbancesLeft = 15;
        model->setTermsText(text);
        add(urls);
        expectFreshResults();
    }
}

TEST_F(ReadingTest, AFolderOfManyFilesCountsAsItsFilesReadOneByOne)
{
    // Each file's snippets name it, so that a result given to another document shows.
    constexpr int files = 300;
    for (int number = 0; number < files; ++number) {
        const QByteArray name = "file " + QByteArray::number(number) + ' ';
        // File 13, for example, has "alpha" three times (13 % 5), "beta" once (13 % 3) and "gamma"
        // once. Multiples of 11 are empty files.
        write(QString("folder/%1/%2.txt").arg(number % 7).arg(number),
              number % 11 == 0 ? QByteArray()
                               : (name + "alpha ").repeated(number % 5)
                      + (name + "beta\n").repeated(number % 3) + (number % 13 == 0 ? "gamma" : ""));
    }
    for (const char* words : {"alpha, beta, gamma", "nowhere", "gamma, file"}) {
        // Clearing first makes each round read the folder anew, with the words already set,
        // instead of rescanning texts that are there.
        model->clear();
        setWords(words);
        add({url("folder")});
        ASSERT_EQ(model->files().size(), files);
        expectFreshResults();
    }
}

TEST_F(ReadingTest, WithoutTheScriptDocumentsBecomeReadyWithoutAResult)
{
    CoreEngine broken(folder.path("missing.js"));
    ScanModel crippled(broken, *settings, dialogs);

    crippled.add({write("a.txt")});
    ASSERT_TRUE(eventually([&] { return crippled.isSettled(); }));

    EXPECT_EQ(crippled.files()[0].status, Status::ready);
    // Without a result the row is still exported, with zeros in place of the counts.
    EXPECT_TRUE(crippled.csv().endsWith(",0/0,0,\r\n"));
}

} // namespace
} // namespace quorvel::test
