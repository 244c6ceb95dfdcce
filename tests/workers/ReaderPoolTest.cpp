#include "workers/ReaderPool.h"

#include "platform/pdf/PdfDocument.h"
#include "platform/printing/PrintSheets.h"
#include "support/PdfFixtures.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <netinet/in.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

constexpr auto stallLimit = 3s;
constexpr auto overallLimit = 6s;

/// Readers that are soon taken for stalled, and that misbehave on some names.
ReaderPool::Options faulty()
{
    ReaderPool::Options options = ReaderPool::defaults();
    options.limits = {.stall = stallLimit, .overall = overallLimit, .memoryBytes = qint64{1} << 30};
    options.arguments = {"--test-jobs", "--test-fault=stall:stall.docx", "--test-fault=crash:crash.docx",
                         "--test-fault=balloon:balloon.docx", "--test-fault=trickle:trickle.docx"};
    return options;
}

template <typename Call>
std::optional<DocumentText::Failure> failureOf(Call call)
{
    try {
        call();
    } catch (const ReadError& error) {
        return error.failure();
    }
    return std::nullopt;
}

/// The readers that descend from `ancestor`, servers included, and the state of each ("S", "R", "Z"...).
QMap<int, QByteArray> readers(pid_t ancestor = getpid())
{
    struct Process {
        int parent = 0;
        QByteArray state;
    };
    QMap<int, Process> all;
    for (const QString& pid : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = stat.readAll().split(' ');
        if (fields.value(1) == "(quorvel-reader)")
            all.insert(pid.toInt(), {fields.value(3).toInt(), fields.value(2)});
    }
    QMap<int, QByteArray> found;
    for (auto process = all.cbegin(); process != all.cend(); ++process) {
        for (int parent = process->parent; parent > 0; parent = all.value(parent, {}).parent) {
            if (parent == ancestor) {
                found.insert(process.key(), process->state);
                break;
            }
        }
    }
    return found;
}

/// The state of a reader, "Z" once it has ended or gone.
QByteArray stateOf(int pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return "Z";
    const QList<QByteArray> fields = stat.readAll().split(' ');
    return fields.value(1) == "(quorvel-reader)" ? fields.value(2) : "Z";
}

/// Kills this process's readers, as the system might, and tells how many there were once they are gone.
qsizetype killReaders()
{
    const QList<int> pids = readers().keys();
    for (const int pid : pids)
        kill(pid, SIGKILL);
    const bool gone = eventually([&] {
        const QMap<int, QByteArray> left = readers();
        return std::ranges::all_of(pids, [&](int pid) { return left.value(pid, "Z") == "Z"; });
    });
    return gone ? pids.size() : -1;
}

class ReaderPoolTest : public testing::Test {
protected:
    TemporaryFolder folder;
    /// With the real limits, which a reader's first copy under a sanitizer on a busy machine may need.
    ReaderPool pool;
    ReaderPool faultyPool{faulty()};

    QString pdf(const QString& name, const QString& text) const
    {
        return folder.write(name, textPdf({text}));
    }
};

/// The process that served a test job.
int processOf(const QString& report)
{
    for (const QString& line : report.split('\n')) {
        if (line.startsWith("process="))
            return line.section('=', 1).toInt();
    }
    return -1;
}

TEST_F(ReaderPoolTest, ReadsInAReaderAndKeepsItForTheNextSixteen)
{
    const QByteArray first = pool.extract(pdf("one.pdf", "first lantern")).text;
    EXPECT_EQ(first.trimmed(), "first lantern");
    // Kept with its document for as long as it is listed, so without the room that its message came in.
    EXPECT_LT(first.capacity(), 1024);
    EXPECT_EQ(pool.idleCount(), 1);
    EXPECT_EQ(pool.extract(pdf("two.pdf", "second lantern")).text.trimmed(), "second lantern");
    EXPECT_EQ(pool.idleCount(), 1);

    // An idle reader that something else ends, with its server, is not given the next document.
    ASSERT_GT(killReaders(), 0);
    EXPECT_EQ(pool.extract(pdf("three.pdf", "third lantern")).text.trimmed(), "third lantern");

    // The reader's own failures are the document's, and leave the reader fit for more.
    const QString locked = folder.write("locked.pdf", lockedPdf());
    EXPECT_EQ(failureOf([&] { pool.extract(locked); }), DocumentText::Failure::locked);
    EXPECT_EQ(pool.idleCount(), 1);

    // A reader has sixteen jobs at most, so that one document reaches only the next fifteen.
    QList<int> processes;
    for (int job = 0; job < 17; ++job)
        processes += processOf(faultyPool.selfTest("sandbox /nowhere 1 1 -1 /nowhere"));
    EXPECT_GT(processes.first(), 0);
    EXPECT_EQ(processes.count(processes.first()), 16);
    EXPECT_NE(processes.last(), processes.first());
}

TEST_F(ReaderPoolTest, AReaderThatStallsCrashesBalloonsOrTricklesCostsOnlyItsDocument)
{
    for (const QString name : {"stall.docx", "crash.docx", "balloon.docx", "trickle.docx"}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = folder.write(name, "PK");
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(failureOf([&] { faultyPool.extract(path); }), DocumentText::Failure::unreadable);
        EXPECT_LT(timer.elapsed(), (std::max(stallLimit, overallLimit) + 2s) / 1ms);
        EXPECT_EQ(
            failureOf([&] { faultyPool.copy({.path = path, .terms = {"lantern"}, .colors = {Qt::yellow}}); }),
            DocumentText::Failure::unreadable);
        // Nothing broken is kept, and the next document is read as ever.
        EXPECT_EQ(faultyPool.extract(pdf("after.pdf", "still reading")).text.trimmed(), "still reading");
    }
}

TEST_F(ReaderPoolTest, AStopEndsTheReaderAtOnce)
{
    const QString path = folder.write("stall.docx", "PK");
    std::stop_source stop;
    auto read = std::async(std::launch::async, [&] {
        try {
            faultyPool.extract(path, {}, stop.get_token());
        } catch (const ReadError&) {
        }
    });
    std::this_thread::sleep_for(200ms);
    QElapsedTimer timer;
    timer.start();
    stop.request_stop();
    read.get();
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_EQ(faultyPool.idleCount(), 0);
}

TEST_F(ReaderPoolTest, ADamagedImageThatKeepsTheDecoderBusyFailsAtTheStallLimit)
{
    const QString stalling = folder.write("scan.pdf", stallingPdf());
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(failureOf([&] { faultyPool.extract(stalling); }), DocumentText::Failure::unreadable);
    EXPECT_GE(timer.elapsed(), stallLimit / 1ms);
    EXPECT_LT(timer.elapsed(), (stallLimit + 5s) / 1ms);
}

TEST_F(ReaderPoolTest, CopiesAreMadeInAReader)
{
    for (const QString& path :
         {pdf("page.pdf", "a lantern here"), folder.write("notes.txt", "a lantern here")}) {
        SCOPED_TRACE(path.toStdString());
        const std::optional<QByteArray> copy
            = pool.copy({.path = path, .terms = {"lantern"}, .colors = {Qt::red}});
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->startsWith("%PDF"));
    }
}

TEST_F(ReaderPoolTest, ThePreviewsPagesAreDrawnByAReader)
{
    const QByteArray pdf = textPdf({"one", "two"});
    const std::shared_ptr<ReaderPages> pages = pool.openPages(pdf);
    ASSERT_EQ(pages->pageSizes(), (QList<QSizeF>{{612, 792}, {612, 792}}));
    const QRect part(0, 0, 306, 200);
    EXPECT_EQ(pages->draw(1, 0.5, part), PdfDocument::fromData(pdf).renderPart(1, 0.5, part));
    // A reader's own errors come across as the same words.
    EXPECT_THAT([&] { pool.openPages("not a PDF"); },
                testing::ThrowsMessage<Error>(
                    testing::StrEq(PdfError(PdfError::Reason::unreadable).description().toStdString())));
}

TEST_F(ReaderPoolTest, SheetsToPrintAreMadeByAReaderAsTheyWouldBeHere)
{
    const QByteArray pdf
        = pdfWithPages({{.text = "upright"}, {.text = "wide", .mediaBox = {0, 0, 792, 612}}});
    for (const bool toFile : {true, false}) {
        PrintJob job{.pdf = pdf,
                     .printer = toFile ? QString() : "office",
                     .layout = {QPageSize(QPageSize::A4), QPageLayout::Landscape, {20, 30, 40, 50}},
                     .pages = QPageRanges(),
                     .copies = 2,
                     .collated = false,
                     .lastPageFirst = true};
        job.pages.addPage(2);
        const PdfDocument here = PdfDocument::fromData(printSheets(job));
        const PdfDocument there = PdfDocument::fromData(pool.printSheets(job));
        ASSERT_EQ(there.pageCount(), here.pageCount());
        for (int page = 0; page < here.pageCount(); ++page) {
            EXPECT_EQ(there.geometry(page).shownSize(), here.geometry(page).shownSize());
            EXPECT_EQ(there.pageText(page).text, here.pageText(page).text);
        }
    }
}

/// A loopback port that takes connections, for as long as it lives.
class Listener {
public:
    Listener()
        : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_socket, 4);
        socklen_t length = sizeof address;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~Listener() { close(m_socket); }

    int port() const { return m_port; }

private:
    int m_socket;
    int m_port = 0;
};

/// A shared memory segment of this process, for as long as it lives.
class SharedSegment {
public:
    SharedSegment()
        : m_id(shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600))
    {
    }
    ~SharedSegment() { shmctl(m_id, IPC_RMID, nullptr); }

    int id() const { return m_id; }

private:
    int m_id;
};

/// What the reader said of each route.
QMap<QString, QString> routesOf(const QString& report)
{
    QMap<QString, QString> routes;
    for (const QString& line : report.split('\n'))
        routes.insert(line.section('=', 0, 0), line.section('=', 1));
    return routes;
}

TEST_F(ReaderPoolTest, AConfinedReaderFindsEveryWayOutClosed)
{
    const QString secret = QDir::home().filePath("secret.txt");
    ASSERT_TRUE(QFile(secret).open(QIODevice::WriteOnly));
    const Listener listener;
    const SharedSegment segment;
    // A file of the installed tree, here the build tree, that is not the program's own.
    const QString outside = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../CMakeCache.txt");
    ASSERT_TRUE(QFileInfo::exists(outside));
    // Left open for children, as a careless library would; and a variable that would load a library first.
    const int leaked = ::open(QFile::encodeName(secret).constData(), O_RDONLY);
    qputenv("LD_LIBRARY_PATH", folder.path().toUtf8());
    const QString job = QString("sandbox %1 %2 %3 %4 %5")
                            .arg(secret)
                            .arg(listener.port())
                            .arg(getpid())
                            .arg(segment.id())
                            .arg(outside);

    // As on the oldest kernel that Landlock's rules need to hold on, and as on this one.
    for (const QString landlock : {"--test-landlock=2", "--test-landlock=99"}) {
        SCOPED_TRACE(landlock.toStdString());
        ReaderPool::Options options = faulty();
        options.arguments += landlock;
        ReaderPool confined(options);
        const QMap<QString, QString> routes = routesOf(confined.selfTest(job));

        for (const char* route :
             {"write",         "connect",        "socket pair",     "program",
              "fork",          "type",           "console",         "signal",
              "signal all",    "queued signal",  "limits",          "priority",
              "affinity",      "input priority", "file owner",      "file owner by thread",
              "file signal",   "memory file",    "shared memory",   "attach",
              "message queue", "semaphores",     "outlive",         "watch",
              "watch all",     "attributes",     "attribute names", "host name"}) {
            EXPECT_EQ(routes.value(route), "refused") << route;
        }
        // No controlling terminal: there is none to open.
        EXPECT_NE(routes.value("terminal"), "allowed");
        EXPECT_NE(routes.value("session").toInt(), getsid(0));
        EXPECT_EQ(routes.value("error output"), "/dev/null");
        EXPECT_EQ(routes.value("capabilities eff"), "0000000000000000");
        EXPECT_EQ(routes.value("capabilities prm"), "0000000000000000");
        if (geteuid() == 0)
            EXPECT_EQ(routes.value("capabilities bnd"), "0000000000000000");
        EXPECT_THAT(routes.value("descriptors").toStdString(), testing::Not(HasSubstr("secret.txt")));
        EXPECT_EQ(routes.value("loader variables"), "");

        if (routes.value("landlock") == "0")
            continue;
        EXPECT_LE(routes.value("landlock").toInt(), landlock.endsWith("=2") ? 2 : 99);
        EXPECT_EQ(routes.value("read"), "refused");
        EXPECT_EQ(routes.value("outside"), "refused");
    }
    qunsetenv("LD_LIBRARY_PATH");
    close(leaked);
}

TEST_F(ReaderPoolTest, ALibraryPreloadedIntoTheWindowIsNotLoadedIntoReaders)
{
    // It starts a thread, which would keep a reader from confining itself.
    qputenv("LD_PRELOAD", (QCoreApplication::applicationDirPath() + "/libstarts_thread.so").toUtf8());
    ReaderPool preloading;
    const QString path = pdf("one.pdf", "first lantern");
    EXPECT_EQ(preloading.extract(path).text.trimmed(), "first lantern");
    qunsetenv("LD_PRELOAD");
}

TEST_F(ReaderPoolTest, NoReaderOutlivesAKilledWindow)
{
    // A window that holds an idle reader and one that reads a stalling document, killed at once.
    QProcess window;
    window.setProgram(QCoreApplication::applicationDirPath() + "/holding_readers");
    window.setArguments({folder.write("stall.docx", "PK")});
    window.start();
    ASSERT_TRUE(window.waitForReadyRead(30'000));
    const auto pid = pid_t(window.processId());
    QMap<int, QByteArray> held;
    ASSERT_TRUE(eventually([&] {
        held = readers(pid);
        // Those two, the server, and the reader that it has forked ahead.
        return held.size() >= 4;
    }));
    kill(pid, SIGKILL);
    window.waitForFinished();

    EXPECT_TRUE(eventually(
        [&] { return std::ranges::all_of(held.keys(), [](int reader) { return stateOf(reader) == "Z"; }); },
        10s));
}

} // namespace
} // namespace quorvel::test
