#include "model/ModelTest.h"

#include "support/PdfFixtures.h"
#include "support/PeakMemory.h"
#include "support/ZipFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

constexpr auto stallLimit = 3s;
constexpr auto overallLimit = 6s;
constexpr auto longReadingAfter = 1s;

/// Reads with readers that give up soon, one of which crashes on "crash.docx".
class FailingReadersTest : public ModelTest {
protected:
    explicit FailingReadersTest(std::chrono::milliseconds stall = stallLimit)
        : readers(options(stall))
    {
        longReading = longReadingAfter;
        extract = [this](const QString& path, const DocumentText::Progress& progress, std::stop_token stop) {
            return readers.extract(path, progress, stop);
        };
        relaunch();
    }

    static ReaderPool::Options options(std::chrono::milliseconds stall)
    {
        ReaderPool::Options options = ReaderPool::defaults();
        options.limits.stall = stall;
        options.limits.overall = overallLimit;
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

    ReaderPool readers;
};

/// Where nothing stalls, a busy machine may take seconds to start a reader and to ready its fonts: no stall
/// limit must cut that short.
class EndlessReadingsTest : public FailingReadersTest {
protected:
    EndlessReadingsTest()
        : FailingReadersTest(2 * overallLimit)
    {
    }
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

/// Its workbook names a thousand sheets, whose parts all share one stream.
QByteArray workbookBomb()
{
    constexpr int sheetCount = 1000;
    QByteArray list = "<sheets>";
    QByteArrayList targets;
    for (int sheet = 0; sheet < sheetCount; ++sheet) {
        list += "<sheet name='" + QByteArray::number(sheet) + "' r:id='s" + QByteArray::number(sheet) + "'/>";
        targets += "worksheets/s" + QByteArray::number(sheet) + ".xml";
    }
    QList<ZipEntry> entries{{"xl/workbook.xml", list + "</sheets>"},
                            {"xl/_rels/workbook.xml.rels", relationships(targets)},
                            {"xl/" + targets[0],
                             "<worksheet><sheetData>"
                                 + QByteArray("<row><c><v>lantern</v></c></row>").repeated(100'000)
                                 + "</sheetData></worksheet>"}};
    for (int sheet = 1; sheet < sheetCount; ++sheet)
        entries += ZipEntry{.name = "xl/" + targets[sheet], .sameDataAs = 2};
    return zipArchive(entries);
}

TEST_F(EndlessReadingsTest, LeaveTheReadersToTheOthersAndEndInTheirTime)
{
    setWords("lantern");
    const QByteArray endless = endlessPdf();
    QList<QUrl> urls;
    for (int copy = 1; copy <= 4; ++copy)
        urls += write(QString("endless %1.pdf").arg(copy), endless);
    urls += write("bomb.xlsx", workbookBomb());
    const QStringList ordinary{"letter.docx", "letter.odt", "letter.rtf", "page.pdf"};
    urls += write(ordinary[0],
                  zipArchive({{"word/document.xml",
                               "<document><body><p><r><t>a lantern</t></r></p></body></document>"}}));
    urls += write(
        ordinary[1],
        zipArchive({{"content.xml",
                     "<document-content><body><text><p>a lantern</p></text></body></document-content>"}}));
    urls += write(ordinary[2], "{\\rtf1 a lantern}");
    urls += write(ordinary[3], textPdf({"a lantern"}));

    // The endless ones take the four places first, and stand aside after a second; the bomb ends at once.
    QElapsedTimer reading;
    reading.start();
    model->add(urls);
    const auto isOrdinary = [&](const FileItem& file) { return ordinary.contains(file.name()); };
    ASSERT_TRUE(eventually([&] {
        return std::ranges::count_if(model->files(), isOrdinary) == ordinary.size()
            && std::ranges::none_of(model->files(), [&](const FileItem& file) {
                   return isOrdinary(file) && file.status == FileItem::Status::reading;
               });
    }));
    // While the endless ones still read.
    EXPECT_LT(reading.elapsed(), overallLimit / 1ms);
    settle();

    const QString unreadable = "Couldn't read this file";
    EXPECT_EQ(outcomes(),
              QString("bomb.xlsx=%1 endless 1.pdf=%1 endless 2.pdf=%1 endless 3.pdf=%1 endless 4.pdf=%1 "
                      "letter.docx=1 letter.odt=1 letter.rtf=1 page.pdf=1")
                  .arg(unreadable));
    EXPECT_LT(reading.elapsed(), (overallLimit + 3s) / 1ms);
}

} // namespace
} // namespace quorvel::test
