#include "Corpus.h"
#include "LongestTurn.h"
#include "Measuring.h"

#include "model/ScanModel.h"
#include "platform/Error.h"
#include "platform/settings/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryFolder.h"
#include "support/Widgets.h"
#include "support/WindowParts.h"
#include "theme/Theme.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QTimer>
#include <QtTest/QTest>

#include <ctime>

namespace quorvel::bench {
namespace {

using namespace std::chrono_literals;

/// Real words as far as they go, then the same ones numbered.
QStringList manyWords(qsizetype count)
{
    const QStringList real = middlingWords(1000);
    QStringList words = real;
    while (words.size() < count)
        words.append(real[words.size() % real.size()] + QString::number(words.size()));
    return words;
}

void measureTurns(const QString& name, const ScanModel& model, const std::function<void()>& act)
{
    LongestTurn turns;
    act();
    turns.runUntil([&] { return model.isSettled(); });
    turns.runFor(100ms); // layout and painting come last
    turns.report("Longest turn: " + name, 100ms);
}

void measureTyping(ScanModel& model, ContentView& window, qsizetype count, const QString& separator,
                   const QString& shape)
{
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    };
    const QString words = QString("%1 words %2").arg(count).arg(shape);

    model.setTermsText({});
    QApplication::clipboard()->setText(manyWords(count).join(separator));
    measureTurns("pasting " + words, model, [&] { press(Qt::Key_V, Qt::ControlModifier); });
    measureTurns("typing after " + words, model, [&] { press(Qt::Key_S); });
}

double percentOfACoreOver(std::chrono::seconds period)
{
    QEventLoop loop;
    QTimer::singleShot(period, &loop, &QEventLoop::quit);
    const std::clock_t start = std::clock();
    loop.exec();
    return 100.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC
        / static_cast<double>(period.count());
}

void measureIdling()
{
    percentOfACoreOver(11s); // until the caret has come to rest
    report({.name = "CPU of an idle window",
            .ours = percentOfACoreOver(4s),
            .peerName = "limit",
            .peer = 0.1,
            .unit = "%"});
}

const Section wordList("word-list", [] {
    const test::TemporaryFolder folder;
    Settings settings(folder.path("settings.json"));
    installTheme(settings);
    CoreEngine engine;
    test::ScriptedDialogs dialogs;
    ScanModel model(engine, settings, dialogs);
    test::WindowParts parts(model, settings, dialogs);
    ContentView& window = parts.content;
    window.show();
    const QUrl document = QUrl::fromLocalFile(folder.write("english.txt", englishText(1 << 20)));
    model.add({document});
    if (!QTest::qWaitForWindowActive(&window) || !QTest::qWaitFor([&] { return model.isSettled(); }))
        throw Error("The window did not open");
    model.setSelection(document);

    for (const qsizetype count : {1000, 10'000}) {
        measureTyping(model, window, count, ", ", "on one line");
        measureTyping(model, window, count, "\n", "one per line");
    }
    measureTurns("switching appearance, 10000 words", model, [&] { test::click(window, "Appearance"); });
    measureIdling();
});

} // namespace
} // namespace quorvel::bench
