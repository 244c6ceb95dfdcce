/*
 * Measures how the window copes with long word lists: pasting one, typing a key after it,
 * switching the appearance and idling. One window serves throughout, so the order matters: the
 * last list pasted, 10000 words one per line, is still there for the last two measurements.
 */
#include "Corpus.h"
#include "Measuring.h"
#include "OpenWindow.h"

#include "support/Widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest/QTest>

namespace quorvel::bench {
namespace {

/// Real words as far as they go, then the same ones numbered.
QStringList manyWords(qsizetype count)
{
    const QStringList real = middlingWords(1000);
    QStringList words = real;
    // The suffix is the current length: with 1000 real words, index 2001 gets real[1] followed by
    // 2001. A count of 1000 then adds nothing. The real words must not be empty, as their number
    // is the divisor.
    while (words.size() < count)
        words.append(real[words.size() % real.size()] + QString::number(words.size()));
    return words;
}

void measureTyping(OpenWindow& window, qsizetype count, const QString& separator, const QString& shape)
{
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window.content().windowHandle(), key, modifiers);
    };
    const QString words = QString("%1 words %2").arg(count).arg(shape);

    window.model.setTermsText({});
    QApplication::clipboard()->setText(manyWords(count).join(separator));
    // The paste has to come first, since the key typed next is measured on top of its words.
    window.measureTurns("pasting " + words, [&] { press(Qt::Key_V, Qt::ControlModifier); });
    window.measureTurns("typing after " + words, [&] { press(Qt::Key_S); });
}

const Section wordList("word-list", [] {
    OpenWindow window;
    window.select(window.folder.write("english.txt", englishText(1 << 20)));

    for (const qsizetype count : {1000, 10'000}) {
        measureTyping(window, count, ", ", "on one line");
        measureTyping(window, count, "\n", "one per line");
    }
    window.measureTurns("switching appearance, 10000 words",
                        [&] { test::click(window.content(), "Appearance"); });
    reportIdling("CPU of an idle window");
});

} // namespace
} // namespace quorvel::bench
