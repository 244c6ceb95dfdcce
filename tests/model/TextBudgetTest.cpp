#include "model/ModelTest.h"

#include <QDir>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace quorvel::test {
namespace {

using Status = FileItem::Status;

constexpr qint64 megabyte = 1'000'000;

qint64 addressSpaceInUse()
{
    return contentsOf("/proc/self/statm").split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}

class TextBudgetTest : public ModelTest {
protected:
    /// The same text under many names, so that the disk holds it once.
    QList<QUrl> copies(int count, qint64 bytes)
    {
        const QString first = folder.write("0.log", QByteArray("a line of a log\n").repeated(bytes / 16));
        QList<QUrl> urls{QUrl::fromLocalFile(first)};
        for (int copy = 1; copy < count; ++copy) {
            const QString path = folder.path(QString("%1.log").arg(copy));
            EXPECT_EQ(::link(qPrintable(first), qPrintable(path)), 0);
            urls.append(QUrl::fromLocalFile(path));
        }
        return urls;
    }

    /// Within a limit of address space that all the texts together would pass, the window keeps what fits a
    /// quarter of it and lives on. Exits with 0 when all went as it should.
    [[noreturn]] void readUnderALimit()
    {
        constexpr qint64 room = 400 * megabyte;
        constexpr qint64 textBytes = 20 * megabyte;
        const QList<QUrl> urls = copies(30, textBytes);
        // Each thread's own heap would take address space that no text needs.
        mallopt(M_ARENA_MAX, 1);
        // The threads that reading and scanning start are there before the limit.
        model->setTermsText("log");
        add({write("warm.log", "a log")});
        const rlimit limit{rlim_t(addressSpaceInUse() + room), RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            leave(false);
        relaunch();
        add(urls.mid(0, 20));

        int kept = 0;
        bool isRight = model->files().size() == 20;
        for (const FileItem& file : model->files()) {
            kept += file.status == Status::ready;
            isRight &= file.status == Status::ready ? file.matched() == 1
                                                    : file.failure == "Too large for the memory left";
        }
        isRight &= kept >= 1 && kept * textBytes <= room / 4;

        // Room that the removed documents leave is taken again.
        QSet<QUrl> ready;
        for (const FileItem& file : model->files()) {
            if (file.status == Status::ready)
                ready.insert(file.url);
        }
        model->remove(ready);
        add(urls.mid(20, kept));
        for (const FileItem& file : model->files().mid(20 - kept))
            isRight &= file.status == Status::ready;
        leave(isRight);
    }

    /// Ends the child process, taking its files with it as the end of a test and of the program would.
    [[noreturn]] void leave(bool isRight)
    {
        model.reset();
        QDir(folder.path()).removeRecursively();
        QDir(configuration.path()).removeRecursively();
        // The home that the child made for itself.
        const QString home = qEnvironmentVariable("HOME");
        if (home.startsWith(QDir::tempPath() + '/'))
            QDir(home).removeRecursively();
        std::_Exit(isRight ? 0 : 1);
    }
};

TEST_F(TextBudgetTest, TheWindowKeepsNoMoreTextThanItsMemoryAllows)
{
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "The sanitizer's shadow memory takes more address space than any limit could leave";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(readUnderALimit(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace quorvel::test
