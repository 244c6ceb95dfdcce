// Every word that shows on a page is in its PDF exactly once, and the PDF looks like the page.

#include "platform/pdf/PdfDocument.h"
#include "support/Awaiting.h"
#include "support/LoopbackServer.h"
#include "support/QuickTiming.h"
#include "support/Testing.h"

#include <QRegularExpression>

namespace quorvel::test {
namespace {

// A pixel whose color shows that a background, bar or gradient came out where the page has it.
struct Spot {
    // In CSS pixels of a window 1280 wide and 900 high. A footer 50 high that is fixed to the
    // bottom covers 850 to 900, so blue is expected at y 875 and white at 905, below it.
    QPoint position; ///< on the first page
    // Qt::green is the full green that CSS calls lime, which is why the pages use lime where green
    // is expected.
    QColor color;
};

// One page to serve and what its PDF must contain. The words are checked in every case, the colors
// just where spots are given.
struct PageCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    /// "{N}" stands for N words that show, each different from all others. "unseen" must not come out.
    QString html;
    // When empty, the PDF is not rendered to a picture at all.
    QList<Spot> spots = {};
    // A PDF page is at most 8000 high, so tall cases need two or three. A case that keeps the
    // default also checks that the content is not split.
    int pageCount = 1;
    // Taken from the server's default response unless a case, such as the one with a content
    // policy, needs its own.
    QByteArrayList headers = HttpResponse().headers;
};

// Many cases rely on exact geometry. In "narrowRoot" the root is 400 wide plus 40 of padding on
// each side, 480 in all, and centered in 1280 it starts at 400. The body thus spans 440 to 840:
// red at 435, blue at 445 and 835, red again at 845. In "gradients" each block is 100 high, so the
// linear one changes from blue to lime at 150, between the spots at 145 and 155. The mask is
// expected to leave its block solid red, and the radial gradients to leave theirs white.
const PageCase pageCases[] = {
    {"prose",
     "<body style='margin:0; width:300px; font:16px/23px serif'>{4400}<div style='height:1px'>",
     {},
     3},
    {"columnsOutOfStep",
     "<body style='margin:0; font:40px/44px serif; display:flex; gap:200px'>"
     "<div style='width:150px'>{200}</div><div style='width:150px; margin-top:22px'>{200}</div>",
     {},
     2},
    {"translucentAcrossACut",
     "<div style='margin-top:7000px; opacity:.8; width:200px'>{200}<p style='opacity:.8'>{200}</div>",
     {},
     2},
    {"fixedAndStickyBars",
     "<header style='position:fixed; inset:0 0 auto; height:50px; background:red'>{3}</header>"
     "<footer style='position:fixed; inset:auto 0 0; height:50px; background:blue'>{3}</footer>"
     "<main style='margin-top:60px; height:9000px'>"
     "<nav style='position:sticky; top:50px; height:40px; background:lime'>{3}</nav>{50}</main>"
     "<p style='position:sticky; bottom:0; height:40px; background:black'>{5}",
     {{{900, 25}, Qt::red}, {{900, 80}, Qt::green}, {{900, 875}, Qt::blue}, {{900, 905}, Qt::white}},
     2},
    {"openingSectionOfWindowHeight",
     "<body style='margin:0'><div style='height:100vh; background:red'>{5}</div>"
     "<div style='height:3000px; background:blue'>{5}</div>{5}",
     {{{900, 895}, Qt::red}, {{900, 905}, Qt::blue}}},
    {"fullHeight",
     "<style>html, body { height:100%; margin:0; overflow-x:hidden } body { background:lime }</style>"
     "<div style='height:100%; background:red'>{5}</div><div style='width:200px'>{400}</div>",
     {{{900, 895}, Qt::red}, {{900, 2000}, Qt::green}}},
    {"percentageOfNoHeight",
     "<body style='height:100%; margin:0; display:flex; flex-direction:column; overflow-x:hidden'>"
     "<div style='width:200px; overflow:hidden'>{400}</div>{5}"},
    {"narrowRoot",
     "<html style='max-width:400px; margin:auto; padding:40px; background:red'>"
     "<body style='margin:0; background:blue; min-height:2000px'>{100}",
     {{{435, 1000}, Qt::red}, {{445, 1000}, Qt::blue}, {{835, 45}, Qt::blue}, {{845, 45}, Qt::red}}},
    {"darkScheme", "<html style='color-scheme:dark'><p style='color:white'>{20}", {{{900, 500}, 0x121212}}},
    {"printStyles",
     "<style>.paper { display:none } @media print { .paper { display:block } .screen { display:none } }"
     "@page { size:A5; margin:2cm; @top-center { content:'unseen' } } p { break-after:page; page:other "
     "}</style>"
     "<p class=paper>unseen<p class=screen>{10}<p>{10}<p>{10}"
     "<script>onbeforeprint = () => document.body.append(' unseen')</script>"},
    {"stylesForTheWindowsSize",
     "<style>p { display:none } @media (width:1280px) { #a { display:block } }"
     "@media (height:900px) and (orientation:landscape) { #b { display:block } }"
     "@media (min-width:1280px) and (max-width:1280px) { #c { display:block } }"
     "@media (min-resolution:2dppx) { #d { display:block } }</style><p id=a>{2}<p id=b>{2}<p id=c>{2}<p "
     "id=d>unseen"},
    {"lazyContent",
     "<html style='scroll-behavior:smooth'><div style='height:3000px'>{5}</div><div id=more></div>"
     "<template id=rest><div style='height:2000px'>{20}</div>{5}</template><script>"
     "const scroll = scrollTo; scrollTo = to => { scroll(to); if (scrollY > 2000) more.append(rest.content) }"
     "</script>"},
    {"contentLaidOutOnDemand",
     QString("<div style='content-visibility:auto; contain-intrinsic-size:0 100px; width:99px'>{200}</div>")
         .repeated(3)},
    {"tableWithAHead",
     "<table cellpadding=20><thead><tr><th>{1}<th>{1}<tfoot><tr><td>{2}<tbody>"
         + QString("<tr><td>{1}<td>{2}").repeated(200),
     {},
     2},
    {"textEffects",
     "<h1 style='text-shadow:6px 6px red, -6px -6px 3px blue'>{5}</h1><p style='filter:drop-shadow(2px 2px "
     "red)'>{5}"
     "<h1 style='background:linear-gradient(red, blue); background-clip:text; color:transparent'>{5}</h1>"
     "<div><template shadowrootmode=open><p style='text-shadow:9px 9px red'>{5}</template></div>"
     "<p style='backdrop-filter:blur(4px)'>{5}<p style='-webkit-text-stroke:1px red'>{5}"
     "<style>i::after { content:'{1}'; filter:drop-shadow(2px 2px red) }</style><p><i></i>"},
    {"wordsInPieces",
     "<p style='letter-spacing:.5em'>{5}<p style='letter-spacing:.1em'>{5}"
     "<style>div::first-letter { float:left; font-size:3em }</style><div>{5}</div><p id=narrow "
     "style='width:0'>{2}"
     "<script>narrow.innerHTML = narrow.innerHTML.replaceAll('w', 'w&shy;')</script>"},
    {"scrollingPane",
     "<style>html, body { height:100%; margin:0; overflow:hidden }</style>"
     "<div style='position:fixed; inset:0; display:flex; flex-direction:column'>{3}"
     "<main style='flex:1 1 0; overflow:auto'><div style='width:200px'>{400}</div></main>{3}</div>"},
    {"gradients",
     "<style>div { height:100px } #b::before { content:''; display:block; height:100px;"
     "background:radial-gradient(red, red) }</style><body style='margin:0'>"
     "<div style='mask-image:linear-gradient(black, transparent); background-color:red'>{80}</div>"
     "<div style='background:linear-gradient(blue 50%, lime 50%)'>{5}</div>"
     "<div style='background:radial-gradient(red, red)'>{5}</div><div id=b></div>",
     {{{900, 95}, Qt::red},
      {{900, 145}, Qt::blue},
      {{900, 155}, Qt::green},
      {{900, 250}, Qt::white},
      {{900, 350}, Qt::white}}},
    {"hiddenText",
     "<p hidden>unseen<p style='opacity:0'>unseen<p style='position:absolute; top:-99px'>unseen"
     "<p style='position:absolute; left:-999px'>unseen<p style='height:0; overflow:hidden'>unseen"
     "<p style='position:absolute; width:1px; height:1px; overflow:hidden; clip:rect(0,0,0,0)'>unseen"
     "<p style='position:absolute; width:1px; height:1px; overflow:hidden; clip-path:inset(50%)'>unseen"
     "<p style='position:absolute; width:1px; height:1px; overflow:hidden'>unseen"
     "<details><summary>{2}</summary>unseen</details>"
     "<div style='height:20px; line-height:20px; "
     "overflow:hidden'>{2}<br>unseen<br>unseen</div><p><br><br>{5}"},
    {"frame",
     "{5}<iframe srcdoc='<style>* { text-shadow:9px 9px red }</style>{10}'></iframe><svg><text "
     "y=20>{2}</text></svg><input value='{1}'>"},
    {"strictPolicy",
     "<style nonce=a>header { position:fixed; top:0; text-shadow:9px 9px red } main { margin-top:50px; "
     "height:9000px;"
     "mask-image:linear-gradient(black, transparent) }</style><header>{3}</header><main>{50}</main>{5}",
     {},
     2,
     {"Content-Type: text/html",
      "Content-Security-Policy: default-src 'none'; style-src 'nonce-a'; require-trusted-types-for "
      "'script'"}},
    {"dialogs", "<script>alert(1); confirm(2); prompt(3); print(); open('/')?.alert(4)</script>{10}"},
    {"scrollStepOfZero",
     "<script>const max = Math.max; Math.max = (a, b) => a == 300 ? 0 : max(a, b)</script>"
     "<div style='height:2000px'>{5}</div>{5}"},
};

// Replaces each placeholder with new words and appends them to the list. Numbering goes on across
// placeholders: "{2}" followed by "{1}" gives "w0y w1y" and then "w2y".
QString withWords(QString html, QStringList& words)
{
    // Digits alone may stand between the braces, so the braces of style sheets and scripts in the
    // same text are left as they are.
    static const QRegularExpression placeholder(R"(\{(\d+)\})");
    // The search starts afresh after each replacement, because the text has changed length and the
    // old match no longer fits it.
    for (auto match = placeholder.match(html); match.hasMatch(); match = placeholder.match(html)) {
        // Marks where this placeholder's words begin, so that those of earlier placeholders are
        // not inserted again.
        const qsizetype first = words.size();
        while (words.size() < first + match.captured(1).toInt())
            words.append("w" + QString::number(words.size()) + "y");
        html.replace(match.capturedStart(), match.capturedLength(), words.sliced(first).join(' '));
    }
    return html;
}

class PageFidelity : public testing::TestWithParam<PageCase> {};

// Serves the page, renders it to a PDF and counts the words on all its pages before looking at
// single pixels. A table head repeated on the second page, a line cut in two and shown twice, or a
// lazily added part that was missed all show up as a wrong count.
TEST_P(PageFidelity, ShowsEveryWordOnce)
{
    const PageCase& page = GetParam();
    QStringList words;
    // Building the response also fills the list of words, so this has to come before the list is
    // read below.
    const LoopbackServer server(
        {{"/", {"<!doctype html>" + withWords(page.html, words).toUtf8(), page.headers}}});

    const QByteArray data = resultOf(renderPage(server.url(), quickTiming())).pdf;
    const PdfDocument pdf = PdfDocument::fromData(data);

    // Occurrences found minus the one expected: 0 is right, -1 means missing and 1 means shown
    // twice. A word that was not expected, such as "unseen", starts at 0 and ends above it.
    QMap<QString, int> surplus;
    for (const QString& word : words)
        surplus[word] = -1;
    // One count runs over all pages, so a word that appears at the end of one page and again at
    // the start of the next is caught.
    for (int index = 0; index < pdf.pageCount(); ++index) {
        EXPECT_EQ(pdf.geometry(index).shownSize().width(), 1280);
        EXPECT_LE(pdf.geometry(index).shownSize().height(), 8000);
        // Soft hyphens, which one case puts inside its words, would keep them from matching. Line
        // breaks become single spaces so that the text splits into words.
        const QString text = pdf.pageText(index).text.remove(QChar::SoftHyphen).simplified();
        for (const QString& word : text.split(' ', Qt::SkipEmptyParts))
            ++surplus[word];
    }
    // Dropping the correct words leaves a failure message that lists just the wrong ones with
    // their counts.
    surplus.removeIf([](const auto& entry) { return entry.value() == 0; });
    EXPECT_THAT(surplus.toStdMap(), testing::IsEmpty());
    EXPECT_EQ(pdf.pageCount(), page.pageCount);

    // At scale 1 a pixel of the picture is a CSS pixel of the page, so the spots can be used
    // unchanged. Only the first page is drawn.
    const QImage picture = page.spots.isEmpty() ? QImage() : pdf.render(0, 1);
    // The names hold red, green and blue without alpha, so colors that were specified in different
    // ways still compare equal.
    for (const auto& [position, color] : page.spots)
        EXPECT_EQ(picture.pixelColor(position).name(), color.name()) << position.x() << ',' << position.y();
}

INSTANTIATE_TEST_SUITE_P(Pages, PageFidelity, testing::ValuesIn(pageCases),
                         [](const auto& row) { return row.param.name; });

} // namespace
} // namespace quorvel::test
