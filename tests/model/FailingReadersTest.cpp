#include "model/ModelTest.h"

#include "support/PdfFixtures.h"
#include "support/PeakMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

constexpr auto stallLimit = 3s;

/// Reads with readers that give up soon, one of which crashes on "crash.docx".
class FailingReadersTest : public ModelTest {
protected:
    FailingReadersTest()
    {
        extract = [this](const QString& path, const DocumentText::Progress& progress, std::stop_token stop) {
            return readers.extract(path, progress, stop);
        };
        relaunch();
    }

    static ReaderPool::Options options()
    {
        ReaderPool::Options options = ReaderPool::defaults();
        options.limits.stall = stallLimit;
        options.arguments = {"--test-fault=crash:crash.docx"};
        return options;
    }

    QString outcomes() const
    {
        QStringList outcomes;
        for (const FileItem& file : model->files()) {
            outcomes += file.name() + '='
                + (file.status == FileItem::Status::failed ? file.failure : QString::number(file.total()));
        }
        outcomes.sort();
        return outcomes.join(' ');
    }

    ReaderPool readers{options()};
};

TEST_F(FailingReadersTest, ARestoredListOfStallingDocumentsStartsReadsTheRestAndStaysResponsive)
{
    setWords("lantern");
    QList<QUrl> urls{write("scan one.pdf", stallingPdf()), write("scan two.pdf", stallingPdf()),
                     write("crash.docx", "PK")};
    for (int page = 0; page < 6; ++page)
        urls += write(QString("page %1.pdf").arg(page), textPdf({"a lantern, and a lantern"}));
    add(urls);
    relaunch();

    // The longest time that the event loop does not come round.
    QElapsedTimer sinceTick;
    qint64 longestTurn = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout,
                     [&] { longestTurn = std::max(longestTurn, sinceTick.restart()); });
    ticks.start(5);
    sinceTick.start();
    QElapsedTimer reading;
    reading.start();
    model->restoreDocuments();
    settle();

    const QString unreadable = "Couldn't read this file";
    EXPECT_EQ(outcomes(),
              QString("crash.docx=%1 page 0.pdf=2 page 1.pdf=2 page 2.pdf=2 page 3.pdf=2 page 4.pdf=2 "
                      "page 5.pdf=2 scan one.pdf=%1 scan two.pdf=%1")
                  .arg(unreadable));
    // Both stall at once, beside the others.
    EXPECT_LT(reading.elapsed(), (stallLimit + 5s) / 1ms);
    EXPECT_LT(longestTurn, 200);
}

constexpr int floodSeconds = 3;

/// Reads with readers that send progress lines without pause, as one that a document has taken over may.
class FloodingReadersTest : public ModelTest {
protected:
    FloodingReadersTest()
    {
        extract = [this](const QString& path, const DocumentText::Progress& progress, std::stop_token stop) {
            return readers.extract(path, progress, stop);
        };
        relaunch();
    }

    static ReaderPool::Options options()
    {
        ReaderPool::Options options = ReaderPool::defaults();
        options.program = QCoreApplication::applicationDirPath() + "/../bin/quorvel-hostile-reader";
        options.arguments = {"progress-flood", QString::number(floodSeconds)};
        return options;
    }

    ReaderPool readers{options()};
};

TEST_F(FloodingReadersTest, FourReadersThatFloodTheWindowWithProgressNeitherHoldItUpNorSwellIt)
{
    setWords("flood");
    const qint64 peakBefore = peakResidentBytes();
    QElapsedTimer sinceTick;
    qint64 longestTurn = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout,
                     [&] { longestTurn = std::max(longestTurn, sinceTick.restart()); });
    ticks.start(5);
    sinceTick.start();
    QMap<QString, int> shownLines;
    QObject::connect(&*model, &ScanModel::fileChanged, [&](const QUrl& url) {
        const FileItem* const file = model->file(url);
        if (file && file->progress)
            ++shownLines[url.fileName()];
    });

    QList<QUrl> urls;
    for (const QString name : {"one.docx", "two.docx", "three.docx", "four.docx"})
        urls += write(name, "PK");
    model->add(urls);
    settle();

    for (const FileItem& file : model->files())
        EXPECT_EQ(file.total(), 1) << file.name().toStdString();
    // A line each tenth of a second at most, while it floods.
    ASSERT_EQ(shownLines.size(), 4);
    for (const auto& [name, lines] : shownLines.asKeyValueRange())
        EXPECT_LE(lines, floodSeconds * 10 + 2) << name.toStdString();
    // The bench holds it to 50 ms on a quiet machine.
    EXPECT_LT(longestTurn, 200);
    if (memoryIsMeasured)
        EXPECT_LT(peakResidentBytes() - peakBefore, qint64{64} << 20);
}

} // namespace
} // namespace quorvel::test
