// Readers that a document has taken over, played by quorvel-hostile-reader: whatever one answers costs only
// its own job, soon, and no more memory than an honest answer would.

#include "workers/ReaderPool.h"

#include "support/PeakMemory.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <future>

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

constexpr auto stallLimit = 4s;
constexpr auto overallLimit = 8s;
/// Well before the stall limit, which is where a reader that is waited for would end.
constexpr std::chrono::milliseconds soon = stallLimit - 1s;

ReaderPool::Options answering(const QString& how)
{
    ReaderPool::Options options = ReaderPool::defaults();
    options.program = QCoreApplication::applicationDirPath() + "/../bin/quorvel-hostile-reader";
    options.arguments = {how};
    options.limits = {.stall = stallLimit, .overall = overallLimit, .memoryBytes = qint64{1} << 30};
    return options;
}

enum class Asked { text, pages, picture };

/// What came of the job, as one line: the text, the count of pages, the picture's size, or the failure.
/// `shown` receives the progress lines that would be shown.
QString outcomeOf(ReaderPool& pool, Asked asked, const QString& document, QStringList& shown)
{
    try {
        switch (asked) {
        case Asked::text:
            return pool.extract(document, [&shown](const QString& line) { shown += line; }).text;
        case Asked::pages:
            return QString("%1 pages").arg(pool.openPages("%PDF").get()->pageSizes().size());
        case Asked::picture: {
            const QImage picture = pool.openPages("%PDF")->draw(0, 1, {0, 0, 300, 200});
            return picture.isNull() ? QString("no picture")
                                    : QString("%1x%2").arg(picture.width()).arg(picture.height());
        }
        }
    } catch (const Error& error) {
        return "failed: " + error.description();
    }
    return {};
}

TEST(HostileAnswers, CostOnlyTheirJobSoonAndWithinBoundedMemory)
{
    const QString unreadable = "failed: " + ReadError(DocumentText::Failure::unreadable).description();
    struct Case {
        QString how;
        Asked asked;
        QString outcome;
        std::chrono::milliseconds within;
        /// The job's answer, asked for again in the same pool.
        QString next = {};
        /// The progress lines that are shown, when there are any.
        QStringList shown = {};
    };
    const std::vector<Case> cases{
        {"honest", Asked::text, "an honest lantern", soon, "an honest lantern"},
        {"honest", Asked::picture, "300x200", soon},
        // Ended at the header, with nothing set aside for what it promises.
        {"huge-progress", Asked::text, unreadable, soon},
        {"huge-text", Asked::text, unreadable, soon},
        {"huge-page-count", Asked::pages, unreadable, soon},
        {"huge-picture", Asked::picture, "no picture", soon},
        {"oversized-picture", Asked::picture, "no picture", soon},
        // Its lines cost their bytes, and the answer after them is taken.
        {"progress-flood", Asked::text, "flood over", 2s + soon},
        // Nothing after the answer passes for the next job's.
        {"extra-answers", Asked::text, "the true text", soon, "the true text"},
        {"wrong-job", Asked::text, unreadable, soon},
        {"own-words", Asked::text, unreadable, soon},
        {"own-progress", Asked::text, "spoke", soon, {}, {"OCR page 1 of 2"}},
        // A byte now and then is no progress, and steady "alive" is bounded by the job's deadline.
        {"byte-trickle", Asked::text, unreadable, stallLimit + 1s},
        {"alive-trickle", Asked::text, unreadable, overallLimit + 1s},
        {"alive-trickle", Asked::pages, unreadable, overallLimit + 1s},
    };

    const TemporaryFolder folder;
    const QString document = folder.write("taken over.docx", "PK");
    const qint64 peakBefore = peakResidentBytes();
    struct Seen {
        QString outcome;
        qint64 milliseconds = 0;
        QString next;
        QStringList shown;
    };
    std::vector<std::future<Seen>> seen;
    for (const Case& row : cases) {
        seen.push_back(std::async(std::launch::async, [&row, &document] {
            ReaderPool pool(answering(row.how));
            QElapsedTimer timer;
            timer.start();
            Seen what;
            what.outcome = outcomeOf(pool, row.asked, document, what.shown);
            what.milliseconds = timer.elapsed();
            if (!row.next.isEmpty())
                what.next = outcomeOf(pool, row.asked, document, what.shown);
            return what;
        }));
    }
    for (size_t index = 0; index < cases.size(); ++index) {
        const Case& row = cases[index];
        SCOPED_TRACE(row.how.toStdString());
        const Seen what = seen[index].get();
        EXPECT_EQ(what.outcome, row.outcome);
        EXPECT_LT(what.milliseconds, row.within.count());
        EXPECT_EQ(what.next, row.next);
        if (!row.shown.isEmpty())
            EXPECT_EQ(what.shown, row.shown);
    }
    // Each of the huge answers sent 64 MB behind its header, so that one kept would pass this; the fifteen
    // pools' threads and buffers take some 35 MB on a busy machine.
    if (memoryIsMeasured)
        EXPECT_LT(peakResidentBytes() - peakBefore, qint64{56} << 20);
}

TEST(HostileAnswers, TakeNoMoreRoomAtOnceThanTheReadersShare)
{
    const TemporaryFolder folder;
    const QString document = folder.write("taken over.docx", "PK");
    for (const qint64 room : {qint64{1} << 20, qint64{8}}) {
        SCOPED_TRACE(room);
        ReaderPool::Options options = answering("honest");
        options.limits.arriving = std::make_shared<ArrivingBytes>(room);
        ReaderPool pool(options);
        QStringList shown;
        const QString expected
            = room > 8 ? QString("an honest lantern") : "failed: " + NoRoomForText().description();
        EXPECT_EQ(outcomeOf(pool, Asked::text, document, shown), expected);
        // The room is given back whatever came of the job.
        EXPECT_EQ(outcomeOf(pool, Asked::text, document, shown), expected);
    }
}

} // namespace
} // namespace quorvel::test
