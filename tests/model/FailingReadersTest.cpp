#include "model/ModelTest.h"

#include "support/PdfFixtures.h"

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

} // namespace
} // namespace quorvel::test
