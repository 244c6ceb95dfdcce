// An hour of restless use, in a few seconds.

#include "ui/WindowTest.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>

#include <malloc.h>

namespace quorvel::test {
namespace {

// QDir::System is needed for /proc/self/fd, where links to sockets and pipes have no target that
// exists and would otherwise be left out.
qsizetype entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
}

class Soak : public WindowTest {
protected:
    Soak()
    {
        for (int number = 0; number < 12; ++number) {
            // Sizes run from one copy of the sentence in document 0 to 221 copies in document 11.
            // The hyphen before the line break is there for the search word "otterskin".
            const QByteArray text = QByteArray("Otter and café, an otter-\nskin. ").repeated(1 + 20 * number);
            m_documents << write(QString("papers/%1.%2").arg(number).arg(number % 2 ? "txt" : "html"), text);
        }
        // The folder holds all the files above, so adding it can bring in documents that the model
        // already has.
        m_documents << write("papers/broken.docx") << url("papers");
    }

    void useAtRandom(int actions)
    {
        const QStringList words = {"otter", "cafe", "otterskin", "an otter", "absent"};
        const QList<std::function<void()>> choices = {
            [&] {
                model->add({anyOf(m_documents), anyOf(m_documents)});
            },
            [&] { model->remove({anyOf(m_documents)}); },
            [&] {
                model->setSelection(model->files().isEmpty() ? std::nullopt
                                                             : std::optional(anyOf(model->sortedFiles())));
            },
            [&] { model->setTermsText(anyOf(words) + ", " + anyOf(words)); },
            [&] {
                model->setOptions({coin(), coin(), coin()});
            },
            [&] { model->setHighlightStyle(allHighlightStyles.at(m_random.bounded(4))); },
            [&] {
                // The tabs are clicked only while they are there to be found.
                if (const QString tab = coin() ? "Highlighted Preview" : "Matches";
                    shows("Highlighted Preview"))
                    QTest::mouseClick(&control(tab), Qt::LeftButton);
            },
            [&] { settings->set("Appearance", QString(coin() ? "dark" : "light")); },
            [&] { parts->overlay.toggle(); },
        };
        while (actions-- > 0) {
            anyOf(choices)();
            // Pauses are mostly 0 to 4 ms, so that actions overtake work still under way; about
            // one in 40 lasts 300 ms and lets some of it finish.
            QTest::qWait(m_random.bounded(40) == 0 ? 300 : m_random.bounded(5));
        }
    }

    // Scans each text again from scratch with the current words and options, so a result left over
    // from earlier ones shows up. Files without text are passed over.
    void expectFreshCounts()
    {
        settle();
        for (const FileItem& file : model->files()) {
            if (file.text)
                EXPECT_EQ(file.result, engine.scan(*file.text, model->terms(), model->options()).result());
        }
    }

    // The order matters: first stop what makes new work, then let running work end, and last
    // deliver the deferred deletions, which would otherwise still count as live widgets.
    void putEverythingAway()
    {
        parts->overlay.stop();
        model->clear();
        settle();
        settings->flush();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    template <typename Element>
    Element anyOf(const QList<Element>& elements)
    {
        // The list must not be empty, which is why the selection above checks for files first.
        return elements.at(m_random.bounded(elements.size()));
    }
    bool coin() { return m_random.bounded(2) == 0; }

    // A fixed seed gives each run the same sequence of numbers, though what a draw picks can
    // depend on the files present.
    QRandomGenerator m_random{7};
    QList<QUrl> m_documents;
};

} // namespace

TEST_F(Soak, EndsWithTheRightCountsAndHoldsOnToNothing)
{
    // The first round fills the caches and the pools, which may stay.
    useAtRandom(200);
    putEverythingAway();
    // Measured after putting everything away, as at the end, so that like is compared with like.
    const qsizetype descriptors = entriesOf("/proc/self/fd");
    const qsizetype threads = entriesOf("/proc/self/task");
    const qsizetype widgets = QApplication::allWidgets().size();
    const size_t heap = mallinfo2().uordblks;

    for (int round = 0; round < 4; ++round) {
        useAtRandom(150);
        expectFreshCounts();
    }
    putEverythingAway();

    constexpr size_t cacheGrowth = 16 << 20;
    // Descriptors and threads may take a moment to go, and fewer than before is fine.
    EXPECT_TRUE(eventually([&] { return entriesOf("/proc/self/fd") <= descriptors; }));
    EXPECT_TRUE(eventually([&] { return entriesOf("/proc/self/task") <= threads; }));
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_LE(mallinfo2().uordblks, heap + cacheGrowth);
}

} // namespace quorvel::test
