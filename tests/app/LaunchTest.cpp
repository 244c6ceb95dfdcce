/*
 * Covers what happens as Quorvel starts: the window's first frame, the reading of arguments, and
 * the handover of files from a later start to the running one. In the handover tests the later
 * start blocks in the background, while waitFor() keeps this thread's events running so that the
 * first instance can answer.
 */
#include "app/AppDelegate.h"
#include "platform/Background.h"
#include "platform/desktop/SingleInstance.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QDataStream>
#include <QDir>
#include <QLocalSocket>

#include <thread>

namespace quorvel::test {

TEST(Launch, TheFirstFrameFitsTheScreen)
{
    // The width stops at 1240 and is centred: (1440 - 1240) / 2 = 100. The height is short of its
    // limit of 860, so it leaves 20 at each edge: 875 - 40 = 835, from 25 + 20 = 45.
    EXPECT_EQ(MainWindow::firstFrame({0, 25, 1440, 875}), QRect(100, 45, 1240, 835));
    EXPECT_EQ(MainWindow::firstFrame({1920, 0, 1200, 800}), QRect(1940, 20, 1160, 760));
    EXPECT_EQ(MainWindow::firstFrame({0, 0, 2560, 1440}).size(), QSize(1240, 860));
}

TEST(Launch, ArgumentsArePathsOrFileUrls)
{
    const TemporaryFolder folder;
    // The name starts like an option and holds characters that URLs escape, so a plain path must
    // be neither skipped nor decoded.
    const QUrl file = QUrl::fromLocalFile(folder.write("-100% #1.txt", ""));
    const QString formerFolder = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // The first three arguments name the same file, as a relative path, a full path and an encoded
    // URL. The web address, the empty string and the option are dropped.
    EXPECT_EQ(urlsFromArguments({"-100% #1.txt", file.toLocalFile(), file.toEncoded(),
                                 "https://quorvel.example/", "", "--help"}),
              QList<QUrl>(3, file));
    QDir::setCurrent(formerFolder);
}

TEST(Launch, ALaterStartHandsOverAllItsFilesThroughAPrivateChannel)
{
    const TemporaryFolder folder;
    const QString channel = folder.path("channel");
    SingleInstance first(channel);
    ASSERT_EQ(first.start({}), SingleInstance::Role::first);
    // On Linux, connecting to a local socket needs write permission on it, so this keeps other
    // users out.
    EXPECT_FALSE(QFile::permissions(channel).testAnyFlags(QFile::WriteGroup | QFile::WriteOther));

    QList<QUrl> received;
    QByteArray receivedToken;
    QObject::connect(&first, &SingleInstance::startedAgain,
                     [&](const QList<QUrl>& urls, const QByteArray& token) {
                         received = urls;
                         receivedToken = token;
                     });
    // At about 40 characters for each encoded URL, this comes to some 800,000. The line break and
    // the percent sign would show up any splitting by lines or double decoding.
    const QList<QUrl> many(20'000, QUrl::fromLocalFile("/papers/two\nlines, 100%.txt"));
    EXPECT_EQ(
        QCoro::waitFor(inBackground([&] { return SingleInstance(channel).start(many, "menu-1_TIME42"); })),
        SingleInstance::Role::later);
    // Compared outside EXPECT_EQ, which would print the lists on a failure.
    EXPECT_TRUE(received == many);
    EXPECT_EQ(receivedToken, "menu-1_TIME42");
}

TEST(Launch, TheRunningInstanceReadsAHandoverThatComesInParts)
{
    using namespace std::chrono_literals;
    const TemporaryFolder folder;
    const QString channel = folder.path("channel");
    SingleInstance first(channel);
    ASSERT_EQ(first.start({}), SingleInstance::Role::first);
    // Kept as a list, so that a handover reported twice, or before its token came, fails the last
    // comparison.
    QList<std::pair<QList<QUrl>, QByteArray>> received;
    QObject::connect(&first, &SingleInstance::startedAgain,
                     [&](const QList<QUrl>& urls, const QByteArray& token) {
                         received.append({urls, token});
                     });

    // Each part is written once the one before has been taken in.
    const auto handOver = [&](const QByteArrayList& parts) {
        return QCoro::waitFor(inBackground([&] {
            QLocalSocket socket;
            socket.connectToServer(channel);
            for (const QByteArray& part : parts) {
                std::this_thread::sleep_for(300ms);
                socket.write(part);
                socket.waitForBytesWritten();
            }
            // True only if the running instance writes something back within ten seconds.
            return socket.waitForReadyRead(10'000);
        }));
    };
    const QList<QUrl> urls = {QUrl::fromLocalFile("/papers/a.pdf")};
    const auto serialized = [](const auto& value) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << value;
        return bytes;
    };

    // The cut falls between the files and the token, so the first part alone already looks like a
    // complete list.
    EXPECT_TRUE(handOver({serialized(urls), serialized(QByteArray("menu-2_TIME7"))}));
    // An earlier release hands over the files alone.
    EXPECT_TRUE(handOver(QByteArrayList{serialized(urls)}));
    EXPECT_EQ(received, (QList<std::pair<QList<QUrl>, QByteArray>>{{urls, "menu-2_TIME7"}, {urls, {}}}));
}

} // namespace quorvel::test
