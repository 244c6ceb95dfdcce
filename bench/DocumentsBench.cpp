/*
 * Puts a real window through long lists and a long preview, and reports the longest time that the
 * main loop was held up. Each section opens a window of its own, prepares files and words and lets
 * the model settle, so that measureTurns covers just the act in question. The acts that scroll or
 * wait run the loop themselves; the timer of the outer measurement goes on ticking meanwhile. The
 * preview's section also follows the memory of this process and its use of the processor at rest.
 */
#include "Corpus.h"
#include "LongestTurn.h"
#include "Measuring.h"
#include "OpenWindow.h"

#include "support/Widgets.h"
#include "ui/detail/MatchesList.h"
#include "ui/detail/PDFPreview.h"
#include "ui/documents/ResultsList.h"

#include <QScrollBar>
#include <QtTest/QTest>

#include <unistd.h>

namespace quorvel::bench {
namespace {

using namespace std::chrono_literals;

/// Drags the scroll bar from the top to the bottom, with a turn of the main loop for each stop.
void scrollThrough(QAbstractScrollArea& view)
{
    constexpr qint64 stops = 200;
    QScrollBar& bar = *view.verticalScrollBar();
    qint64 stop = 0;
    // This inner object only drives the loop, and its own figure is dropped. Stops 0 to 200 are
    // set, both ends included; the 64-bit stop keeps the product from overflowing an int when the
    // range is long.
    LongestTurn().runUntil([&] {
        bar.setValue(static_cast<int>(bar.maximum() * stop / stops));
        return ++stop > stops;
    });
}

double residentMegabytes()
{
    // The second number in statm is the count of resident pages: 25,000 pages of 4,096 bytes make
    // 102.4 MB.
    const QByteArray pages = test::contentsOf("/proc/self/statm").split(' ').value(1);
    return pages.toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

const Section table("documents-table", [] {
    OpenWindow window;
    const test::TemporaryFolder documents;
    // Written before anything is measured, so that making the files doesn't count as a turn.
    writeSmallFiles(documents, 10'000);
    window.model.setTermsText(middlingWords(100).join('\n'));
    window.settle();

    window.measureTurns("10,000 documents arriving in the window",
                        [&] { window.model.add({QUrl::fromLocalFile(documents.path())}); });
    window.measureTurns("sorting them by name", [&] { test::click(window.content(), "Document"); });
    auto& list = *window.content().findChild<ResultsList*>();
    window.measureTurns("scrolling through them", [&] { scrollThrough(list); });
    window.measureTurns("selecting and removing one", [&] {
        QTest::keyClick(&list, Qt::Key_Down);
        QTest::keyClick(&list, Qt::Key_Delete);
    });
});

const Section matches("documents-matches", [] {
    OpenWindow window;
    auto& list = *window.content().findChild<MatchesList*>();
    // The pane gets all the height it can.
    window.settings.set("detailSplit", 0.0);
    const QUrl english = QUrl::fromLocalFile(window.folder.write("english.txt", englishText(2 << 20)));
    // This document holds none of the words, so selecting it lists all 1,000 as missing.
    const QUrl blank = QUrl::fromLocalFile(window.folder.write("blank.txt", "-"));
    window.model.setTermsText(middlingWords(1000).join('\n'));
    window.model.add({english, blank});
    window.settle();

    window.measureTurns("showing 1,000 missing words", [&] { window.model.setSelection(blank); });
    window.measureTurns("showing the cards of 1,000 words", [&] { window.model.setSelection(english); });
    window.measureTurns("scrolling through those cards", [&] { scrollThrough(list); });

    // The English text stays selected while the single common word replaces the thousand, which
    // turns many cards into one long list of snippets.
    window.model.setTermsText("the");
    window.settle();
    window.measureTurns("showing 2,000 snippets in full", [&] {
        QTest::mouseDClick(&test::control(window.content(), "Resize the list of matches"), Qt::LeftButton);
    });
    window.measureTurns("scrolling through those snippets", [&] { scrollThrough(list); });
});

const Section preview("documents-preview", [] {
    constexpr int pagesRead = 1000;
    OpenWindow window;
    auto& pages = *window.content().findChild<PDFPreview*>();
    window.model.setTermsText(middlingWords(10).join('\n'));
    window.select(manualPath("fullrefman"));
    // Asks for the document too: a preview that has none yet may have nothing to render and would
    // pass for painted.
    const auto isPainted = [&] { return pages.hasDocument() && !pages.isRendering(); };

    window.measureTurns("opening the preview of a long manual", [&] {
        QTest::mouseClick(&test::control(window.content(), "Highlighted Preview"), Qt::LeftButton);
        LongestTurn().runUntil(isPainted);
    });

    // Read once the preview is open, so that the cost of opening the manual stays out of the gain.
    const double before = residentMegabytes();
    double peak = before;
    window.measureTurns("reading 1,000 of its pages", [&] {
        QScrollBar& bar = *pages.verticalScrollBar();
        LongestTurn().runUntil([&] {
            // The view moves on by about a page once the last stop is painted, so pages can't be
            // skipped unrendered. Memory is read at those moments and the highest value kept,
            // since a final reading would miss a peak that was freed again.
            if (isPainted()) {
                peak = std::max(peak, residentMegabytes());
                bar.setValue(bar.value() + bar.maximum() / pages.pageCount());
                pages.viewport()->repaint();
            }
            return pages.currentPage() >= pagesRead;
        });
    });
    // The picture of each page takes 4 MB.
    report({.name = "Memory gained by reading those pages",
            .ours = peak - before,
            .peerName = "a limit of",
            .peer = 50,
            .unit = "MB"});
    reportIdling("CPU of an idle window with a preview");
});

} // namespace
} // namespace quorvel::bench
