// quorvel-reader: reads documents for Quorvel, confined. Started by Quorvel, it forks a fresh reader for each
// channel that Quorvel sends it; each reader serves one job at a time over its channel, and never outlives
// it. Neither outlives Quorvel.

#include "reader/Reader.h"

#include "platform/Error.h"
#include "platform/sandbox/Sandbox.h"
#include "workers/ReaderServer.h"

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <unistd.h>

namespace {

/// The channel to Quorvel, and to each reader the channel of its own.
constexpr int channel = 3;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

/// For tests, with --test-jobs: --test-landlock=VERSION confines as an older kernel would.
int newestLandlock(int argc, char** argv)
{
    const QStringList arguments = [&] {
        QStringList all;
        for (int index = 1; index < argc; ++index)
            all += QString::fromUtf8(argv[index]);
        return all;
    }();
    int newest = quorvel::Sandbox::newestLandlockVersion;
    if (!arguments.contains("--test-jobs"))
        return newest;
    for (const QString& argument : arguments) {
        if (argument.startsWith("--test-landlock="))
            newest = std::clamp(argument.section('=', 1).toInt(), 0, newest);
    }
    return newest;
}

int threadCount()
{
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

int main(int argc, char** argv)
{
    // Nothing reaches the user's terminal: standard error is /dev/null, and libraries refused what they ask
    // would only fill it.
    qInstallMessageHandler(quiet);
    const int landlock = newestLandlock(argc, argv);
    QStringList readable;
    // First of all, while there is only this thread, and before anything that a document can reach.
    try {
        quorvel::Sandbox::detach();
        // Whatever Quorvel's libraries left open without closing it on start.
        close_range(channel + 1, ~0U, 0);
        readable = quorvel::Reader::readablePaths();
        quorvel::Sandbox::confineServer(readable, landlock);
    } catch (const quorvel::Error&) {
        return 1;
    }
    // Made once here, so that each reader starts with the libraries loaded and set up.
    const QGuiApplication application(argc, argv);
    quorvel::Reader::Options options = quorvel::Reader::optionsFrom(QGuiApplication::arguments());
    // Forking is safe only while there is a single thread.
    if (threadCount() != 1)
        return 1;

    // From here on, in each reader; confined while it waits for its channel, so that it is ready at once.
    quorvel::ReaderServer::serve(channel, [&] {
        try {
            options.confinement = quorvel::Sandbox::confineReader(readable, landlock);
        } catch (const quorvel::Error&) {
            _exit(1);
        }
    });
    quorvel::Reader(std::move(options)).serve();
    _exit(0);
}
