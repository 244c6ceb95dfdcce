#include "Corpus.h"
#include "LongestTurn.h"
#include "Measuring.h"

#include "capture/PageRenderer.h"
#include "support/Awaiting.h"
#include "support/LoopbackServer.h"
#include "support/TemporaryFolder.h"

#include <unistd.h>

#include <cmath>

namespace quorvel::bench {
namespace {

constexpr int lineHeight = 20;
constexpr double scrollStep = 720;

QByteArray prosePage(int height)
{
    const QStringList words = QString::fromUtf8(englishText(1'000'000)).simplified().split(' ');
    constexpr int wordsPerLine = 18;
    QString html = QString("<!doctype html><body style='margin:0; font:16px/%1px serif; white-space:pre'>")
                       .arg(lineHeight);
    for (int line = 0; line < height / lineHeight; ++line)
        html += words.mid(line * wordsPerLine, wordsPerLine).join(' ').toHtmlEscaped() + '\n';
    return html.toUtf8();
}

double fixedPauses(int height)
{
    const RenderTiming timing;
    const std::chrono::duration<double> pauses = timing.afterLoading
        + timing.afterScrolling * std::ceil(height / scrollStep) + timing.atTheTop + timing.afterFlattening;
    return pauses.count();
}

void measureCapture(const QString& name, int height)
{
    const test::LoopbackServer server({{"/", {prosePage(height)}}});
    const test::TemporaryFolder folder;
    const QString url = server.url().toString();
    QStringList barePrint{"--print-to-pdf=" + folder.path("bare.pdf"), url};
    if (geteuid() == 0)
        barePrint.prepend("--no-sandbox");

    const double capture
        = secondsFor(builtProgram("quorvel-probe"), {"page", url, folder.path("page.pdf")}, 2);
    report({.name = "Web page of " + name + ", beyond the fixed pauses",
            .ours = capture - fixedPauses(height),
            .peerName = "bare --print-to-pdf",
            .peer = secondsFor("chromium-headless-shell", barePrint),
            .aimedRatio = 3});
}

const Section section("pages", [] {
    measureCapture("one screen", 900);
    measureCapture("20,000 px", 20'000);
    measureCapture("60,000 px", 60'000);

    const test::LoopbackServer server({{"/", {prosePage(20'000)}}});
    const LongestTurn turn;
    test::resultOf(renderPage(server.url()));
    turn.report("Longest turn: capturing a web page");
});

} // namespace
} // namespace quorvel::bench
