/*
 * Sets up the window and measures its main loop and its rest. The window is shown and active when
 * the constructor returns; settle then waits for the model, and measureTurns wraps an act in a
 * LongestTurn until the painting is done.
 */
#include "OpenWindow.h"

#include "LongestTurn.h"
#include "Measuring.h"

#include "platform/Error.h"
#include "theme/Theme.h"

#include <QEventLoop>
#include <QtTest/QTest>

#include <ctime>

namespace quorvel::bench {
namespace {

using namespace std::chrono_literals;

double percentOfACoreOver(std::chrono::seconds period)
{
    QEventLoop loop;
    QTimer::singleShot(period, &loop, &QEventLoop::quit);
    // Counts the processor time of all threads in this process: 0.04 s over a period of 4 s is 1%.
    // Events go on being handled meanwhile.
    const std::clock_t start = std::clock();
    loop.exec();
    return 100.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC
        / static_cast<double>(period.count());
}

} // namespace

OpenWindow::OpenWindow(DocumentReader::Extract extract)
    : model(engine, settings, dialogs, std::move(extract))
{
    // The theme is in place before the widgets are made, which is why the parts are held in an
    // optional and filled here.
    installTheme(settings);
    m_parts.emplace(model, settings, dialogs);
    content().show();
    if (!QTest::qWaitForWindowActive(&content()))
        throw Error("The window did not open");
}

void OpenWindow::settle()
{
    LongestTurn().runUntil([this] { return model.isSettled(); });
}

void OpenWindow::select(const QString& path)
{
    model.add({QUrl::fromLocalFile(path)});
    settle();
    model.setSelection(QUrl::fromLocalFile(path));
}

void OpenWindow::measureTurns(const QString& name, const std::function<void()>& act)
{
    // Starts before the act, so that work done directly in it counts as well as what it sets off.
    LongestTurn turns;
    act();
    turns.runUntil([&] { return model.isSettled(); });
    turns.runFor(100ms); // layout and painting come last
    turns.report("Longest turn: " + name, 100ms);
}

void reportIdling(const QString& name)
{
    percentOfACoreOver(11s); // until the caret has come to rest
    // The quietest of several periods: caches are trimmed and spare threads end once, at times of their own.
    const double percent = std::min({percentOfACoreOver(4s), percentOfACoreOver(4s), percentOfACoreOver(4s)});
    // A limit of 0.1% allows 4 ms of processor time in a period of 4 s.
    report({.name = name, .ours = percent, .peerName = "limit", .peer = 0.1, .unit = "%"});
}

} // namespace quorvel::bench
