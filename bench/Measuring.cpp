/*
 * Times work and programs, and prints the results as rows of a table. A measurement takes the
 * least of its runs, and report sets that value beside a peer's and judges the ratio. Programs go
 * through one helper that throws on any failure, so a broken run can't pass for a fast one.
 */
#include "Measuring.h"

#include "platform/Error.h"
#include "support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace quorvel::bench {
namespace {

void printRow(const QString& name, const QString& ours, const QString& peer, const QString& ratio,
              const QString& aim, const QString& verdict)
{
    const QString row = name.leftJustified(58) + ours.rightJustified(11) + "   " + peer.leftJustified(36)
        + ratio.rightJustified(7) + aim.rightJustified(9) + "  " + verdict;
    std::puts(qPrintable(row.trimmed()));
    // Flushed row by row, since output to a pipe would otherwise be held back until a buffer
    // fills.
    std::fflush(stdout);
}

QString quantity(double value, const QString& unit)
{
    // From 100 up, whole numbers: 1234.5 would read 1.23e+03 in the other format. Below that,
    // three significant digits, such as 12.3 or 0.123.
    return (value >= 100 ? QString::number(value, 'f', 0) : QString::number(value, 'g', 3)) + ' ' + unit;
}

void runToEnd(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.start(program, arguments);
    // There is no time limit. A program that can't be started also ends up here, as the wait then
    // returns false.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        throw Error(program + " failed: " + process.readAllStandardError().trimmed());
}

} // namespace

void reportHeading()
{
    printRow("Figure", "Quorvel", "Against", "Ratio", "Aim", {});
}

void report(const Figure& figure)
{
    const double ratio = figure.ours / figure.peer;
    const bool atMost = figure.aim == Figure::Aim::atMost;
    // A limit is met when the value equals it. With atLeast, 95 of 100 gives 0.950 and misses an
    // aim of 0.98. If both values are zero the ratio is not a number, which compares false and
    // counts as missed.
    const bool met = atMost ? ratio <= figure.aimedRatio : ratio >= figure.aimedRatio;
    printRow(figure.name, quantity(figure.ours, figure.unit),
             figure.peerName + ' ' + quantity(figure.peer, figure.unit), QString::number(ratio, 'f', 3),
             (atMost ? "≤ " : "≥ ") + QString::number(figure.aimedRatio), met ? "met" : "MISSED");
}

double secondsFor(const std::function<void()>& work, int runs)
{
    // Starts at infinity so that the first run replaces it; with no runs, infinity is returned.
    double least = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        least = std::min(least, static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    return least;
}

QByteArray outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    runToEnd(process, program, arguments);
    return process.readAllStandardOutput();
}

double secondsFor(const QString& program, const QStringList& arguments, int runs)
{
    // A real file: search tools notice /dev/null and stop at the first match.
    const test::TemporaryFolder folder;
    QProcess process;
    // The file is emptied at each start, so runs don't add up. Errors still go to the pipe, where
    // runToEnd finds its message.
    process.setStandardOutputFile(folder.path("output"));
    return secondsFor([&] { runToEnd(process, program, arguments); }, runs);
}

QString builtProgram(const QString& name)
{
    // Needs the application object to exist, as the folder is found through it.
    return QCoreApplication::applicationDirPath() + '/' + name;
}

} // namespace quorvel::bench
