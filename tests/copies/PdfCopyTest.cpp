/*
 * Builds highlighted copies of small PDFs made on the spot and reads them back: the words under
 * the paint, the stamps that hold highlights and tags, and rendered pictures of the pages. A
 * request goes through copyOf and, in some tests, also through countOf, and the two must agree on
 * the matches. A match has one highlight stamp on each page it touches, with its number's tag
 * directly after the first. Stamps are measured in the page's own space, before its rotation.
 */
#include "CopyFixture.h"

#include "copies/Marks.h"
#include "engine/PdfText.h"
#include "platform/pdf/PdfDocument.h"
#include "support/PdfFixtures.h"

#include <QPainter>

namespace quorvel {
namespace {

using namespace test;
using testing::ElementsAre;

using PdfCopy = CopyFixture;

const QString sentence = "The harbour master keeps a lantern lit.";

/// The rectangle around the pixels that differ between the two pictures.
QRect changedArea(const QImage& before, const QImage& after)
{
    // Starts out null, and uniting a null rectangle with a pixel gives that pixel, so equal
    // pictures give a null result. Both pictures must have the same size, as the loops go by the
    // first.
    QRect area;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

QImage firstPageOf(const QByteArray& pdf, double pixelsPerPoint = 1)
{
    return PdfDocument::fromData(pdf).render(0, pixelsPerPoint);
}

TEST_F(PdfCopy, EveryCountedMatchIsPaintedOnItsWords)
{
    // Read straight across, the first lines of the two columns would join into a false "data
    // science"; the real one wraps within the first column.
    const PdfFixturePage columns{
        .blocks = {{"We read about data\nscience and more infor-\nmation on an oﬃce\nin a small Café there",
                    {50, 700}},
                   {"science stands in the\nsecond column with a\ncafe of its own and\nsome other words too",
                    {350, 700}}}};
    const auto request = requestFor("report.PDF", pdfWithPages({columns}),
                                    {"data science", "information", "office", "cafe"});
    const QByteArray copy = copyOf(request);

    // Seven texts but five matches: "data science" and "information" cover two lines each, and the
    // lines of a match share a stamp.
    EXPECT_THAT(paintedTexts(copy),
                ElementsAre("data", "science", "infor-", "mation", "oﬃce", "Café", "cafe"));
    EXPECT_EQ(stampsIn(copy).size(), 5);
    EXPECT_EQ(countOf(request), 5);
}

TEST_F(PdfCopy, AMatchOverAPageBreakIsPaintedOnBothPagesAndNumberedOnce)
{
    auto request = requestFor("a.pdf", textPdf({sentence + " Big data", "science is here. " + sentence}),
                              {"data science"});
    EXPECT_EQ(countOf(request), 1);
    EXPECT_THAT(paintedTexts(copyOf(request)), ElementsAre("data", "science"));
    request.numbering = CopyNumbering::all;
    // Two highlights and one tag: the part on the second page has no number.
    EXPECT_EQ(stampsIn(copyOf(request)).size(), 3);
}

TEST_F(PdfCopy, MarksFollowTheWordOnTurnedShiftedAndCroppedPages)
{
    for (const int rotation : {0, 90, 180, 270}) {
        SCOPED_TRACE(rotation);
        // The crop box starts neither at the origin nor at a corner of the media box, so a missed
        // shift or turn would move the paint off the word.
        const PdfFixturePage page{.text = sentence,
                                  .mediaBox = {100, -50, 500, 300},
                                  .cropBox = {130, -10, 400, 200},
                                  .rotation = rotation};
        auto request = requestFor("a.pdf", pdfWithPages({page}), {"master"});
        // A pen that crossed the word instead of following it would reach its neighbours.
        request.style = HighlightStyle::marker;
        const QByteArray copy = copyOf(request);
        EXPECT_THAT(paintedTexts(copy), ElementsAre("master"));
        // Before the page is turned the text runs horizontally, so the height is the thickness of
        // the pen at each rotation.
        EXPECT_LT(stampsIn(copy).value(0).height(), 30);
    }
}

TEST_F(PdfCopy, RightToLeftWordsAreMarkedAlongTheirLinesWithTheirTagsAbove)
{
    const QString peace = "שלום", world = "עולם", book = "كتاب", year = "عام";
    // The fixture takes letters in the order they stand on the page from the left, so a
    // right-to-left line is handed over reversed.
    const auto shown = [](QString words) {
        std::ranges::reverse(words);
        return words;
    };
    // Lines turned as the page is, so that they stand upright on the screen, and lines turned with the page.
    for (const int rotation : {0, 90, 180, 270}) {
        for (const int turn : {rotation, 0}) {
            SCOPED_TRACE(QString("page %1, text %2").arg(rotation).arg(turn).toStdString());
            const QTransform upright = HighlightedCopy::toUpright(turn);
            // (306, 396) is the middle of a 612 by 792 page. The text starts 100 to the left of it
            // and 100 above, as seen by someone reading the text.
            const QPointF origin = upright.inverted().map(QPointF(-100, 100)) + QPointF(306, 396);
            const PdfFixturePage page{.blocks = {{"harbour lantern\n" + shown(peace + ' ' + world) + '\n'
                                                      + shown(year + ' ' + book),
                                                  origin,
                                                  {},
                                                  turn}},
                                      .rotation = rotation};
            // Each term is the last word of its line: at the right end in the Latin line, at the
            // left end in the other two.
            auto request = requestFor("a.pdf", pdfWithPages({page}), {"lantern", world, book});
            request.style = HighlightStyle::marker;
            request.numbering = CopyNumbering::all;
            const QByteArray copy = copyOf(request);

            EXPECT_THAT(paintedTexts(copy), ElementsAre("lantern", world, book));
            EXPECT_THAT(stampTurnsIn(copy), testing::Each(turn));
            const QList<QRectF> stamps = stampsIn(copy);
            ASSERT_EQ(stamps.size(), 6);
            for (int mark = 0; mark < 3; ++mark) {
                // Once mapped to where the text stands upright, above means a larger y and left a
                // smaller x, whatever the turn.
                const QRectF highlight = upright.mapRect(stamps[2 * mark]);
                const QRectF tag = upright.mapRect(stamps[2 * mark + 1]);
                EXPECT_GT(tag.center().y(), highlight.center().y()) << mark;
                EXPECT_LT(tag.center().x(), highlight.center().x()) << mark;
            }
        }
    }
}

TEST_F(PdfCopy, MarksLandOnTheWordOfAScanHoweverItIsStored)
{
    // Tall enough to be recognised in strips, with the word in the second.
    PdfFixturePage upright = scannedPage("lantern");
    QImage tall(upright.picture.width(), 3 * upright.picture.height(), upright.picture.format());
    // A new QImage has undefined pixels, so it is filled before the word goes into its lowest
    // third.
    tall.fill(Qt::white);
    QPainter(&tall).drawImage(0, 2 * upright.picture.height(), upright.picture);
    upright.picture = tall;
    upright.mediaBox.setHeight(3 * upright.mediaBox.height());
    PdfFixturePage blank = upright;
    blank.picture.fill(Qt::white);
    // The difference from a blank page gives the word's extent in pixels without relying on the
    // recognition under test.
    const QRect word = changedArea(firstPageOf(pdfWithPages({blank})), firstPageOf(pdfWithPages({upright})));

    for (const int rotation : {0, 90, 180, 270}) {
        SCOPED_TRACE(rotation);
        // The picture is stored turned back and the page's rotation turns it upright again, so the
        // page looks the same in each round and the extent measured above stays valid.
        const QTransform back = QTransform().rotate(-rotation);
        PdfFixturePage page{.picture = upright.picture.transformed(back), .rotation = rotation};
        // At 90 and 270 the mapped box swaps width and height. Only its size is used, as the
        // mapping also moves its corner.
        page.cropBox = {QPointF(70, 40), back.mapRect(upright.mediaBox).size()};
        page.mediaBox = page.cropBox.adjusted(-20, -30, 10, 50);
        const QByteArray scan = pdfWithPages({page});
        const QByteArray copy = copyOf(requestFor("scan.pdf", scan, {"lantern"}));

        const QRect paint = changedArea(firstPageOf(scan), firstPageOf(copy));
        // The paint must cover the word up to a pixel and reach no more than six past it, so
        // neither a shifted nor a page-wide highlight passes.
        EXPECT_TRUE(paint.contains(word.adjusted(1, 1, -1, -1)));
        EXPECT_TRUE(word.adjusted(-6, -6, 6, 6).contains(paint));
        EXPECT_EQ(stampsIn(copy).size(), 1);
    }
}

TEST_F(PdfCopy, RecognisesTheSamePagesAsTheCountEvenPastOneTooLargeToDraw)
{
    // The first hundred nearly empty pages are recognised, whether or not a picture of one can be made.
    QList<PdfFixturePage> pages = {{.mediaBox = {0, 0, 14400, 14400}}};
    // The oversized page is already in the list, so this fills it up to maxRecognized pages, and
    // the word stands on the first page past the limit. If the oversized page did not count, the
    // word would be found.
    for (int blank = 1; blank < PicturedPage::maxRecognized; ++blank)
        pages += PdfFixturePage{.mediaBox = {0, 0, 36, 36}};
    pages += scannedPage("lantern");
    const auto request = requestFor("scans.pdf", pdfWithPages(pages), {"lantern"});

    EXPECT_EQ(countOf(request), 0);
    EXPECT_TRUE(stampsIn(copyOf(request)).isEmpty());
}

TEST_F(PdfCopy, EveryStyleGivesASoundRepeatableFileWithItsTextStillBlack)
{
    const QByteArray original = textPdf({sentence});
    const QImage before = firstPageOf(original, 3);
    auto request = requestFor("a.pdf", original, {"harbour", "lantern"});
    request.numbering = CopyNumbering::perWord;
    for (const HighlightStyle style : allHighlightStyles) {
        SCOPED_TRACE(rawValue(style).toStdString());
        request.style = style;
        const QByteArray copy = copyOf(request);
        qpdf({"--check"}, copy);
        EXPECT_EQ(copyOf(request), copy);
        EXPECT_EQ(stampsIn(copy).size(), 4);
        EXPECT_EQ(PdfDocument::fromData(copy).pageText(0).text, sentence);

        // From the middle of the letters down, clear of the tags' white rims.
        const QImage after = firstPageOf(copy, 3);
        // Paint laid over the letters would make dark pixels lighter, while paint that lets them
        // through can only darken. A difference of one grey level is let pass.
        int lightened = 0;
        for (int y = 3 * 68; y < 3 * 76; ++y) {
            for (int x = 0; x < before.width(); ++x)
                lightened += qGray(after.pixel(x, y)) > qGray(before.pixel(x, y)) + 1;
        }
        EXPECT_EQ(lightened, 0);
    }
    EXPECT_EQ(contentsOf(request.path), original);
}

TEST_F(PdfCopy, NumbersShareTheirDigitsAndShowThemInTheirTags)
{
    // The numbers 1 to 24 take all ten digits.
    const QString line = "lantern lantern lantern lantern\n";
    auto request = requestFor("a.pdf", textPdf({line.repeated(6)}), {"lantern"});
    const QImage plain = firstPageOf(copyOf(request), 3);
    request.numbering = CopyNumbering::all;
    const QByteArray numbered = copyOf(request);
    EXPECT_EQ(figuresIn(numbered), 10);

    // Each tag follows its highlight. The digits are the only new black, and each tag has some.
    const QList<QRectF> stamps = stampsIn(numbered);
    ASSERT_EQ(stamps.size(), 48);
    // PDF measures y from the bottom and the picture from the top: y 792 goes to row 0, and y 0 to
    // row 2376.
    const QTransform toPixels = QTransform::fromScale(3, -3) * QTransform::fromTranslate(0, 3 * 792);
    const QImage tagged = firstPageOf(numbered, 3);
    QList<int> digitPixels(24);
    int strayPixels = 0;
    for (int y = 0; y < tagged.height(); ++y) {
        for (int x = 0; x < tagged.width(); ++x) {
            // Skips pixels that are not dark now and those that were dark before the numbers came.
            if (qGray(tagged.pixel(x, y)) > 60 || qGray(plain.pixel(x, y)) <= 60)
                continue;
            qsizetype tag = 0;
            while (tag < 24 && !toPixels.mapRect(stamps[2 * tag + 1]).contains(x + 0.5, y + 0.5))
                ++tag;
            ++(tag < 24 ? digitPixels[tag] : strayPixels);
        }
    }
    EXPECT_EQ(strayPixels, 0);
    EXPECT_GT(*std::ranges::min_element(digitPixels), 10);
}

TEST_F(PdfCopy, WordsTakeTheColoursInTurnAndEarlierAnnotationsStay)
{
    auto request = requestFor("a.pdf", textPdf({sentence}), {"harbour", "keeps", "lit"});
    request.colors = {Qt::yellow, Qt::cyan};
    const QByteArray first = copyOf(request);
    // The colours start over at the third word. The second is cyan and not among the texts
    // expected here, which are the yellow ones.
    EXPECT_THAT(paintedTexts(first), ElementsAre("harbour", "lit"));

    request = requestFor("b.pdf", first, {"The"});
    // Without colours the highlight is still painted, and it joins the earlier one beside it into
    // a single text.
    request.colors.clear();
    EXPECT_THAT(paintedTexts(copyOf(request)), ElementsAre("The harbour", "lit"));
}

TEST_F(PdfCopy, AnEncryptedFileThatOpensFreelyIsCopiedAndKeepsItsRestrictions)
{
    const QByteArray encrypted
        = qpdf({"--encrypt", "", "owner", "256", "--extract=n", "--", "-"}, textPdf({sentence}));
    const QByteArray copy = copyOf(requestFor("a.pdf", encrypted, {"lantern"}));
    EXPECT_THAT(paintedTexts(copy), ElementsAre("lantern"));
    EXPECT_TRUE(qpdf({"--show-encryption"}, copy).contains("extract for any purpose: not allowed"));
}

TEST_F(PdfCopy, FailuresCarryTheirTexts)
{
    // In the miscounted file, swapping one digit of /Count keeps the length and so the offsets in
    // the file; just the page count contradicts the pages.
    const struct {
        QString name;
        QByteArray contents;
        const char* text;
    } cases[] = {
        {"locked.pdf", lockedPdf(), "Password-protected"},
        {"broken.pdf", "%PDF-1.4 and no more", "Couldn't read this file"},
        {"miscounted.pdf", textPdf({sentence, sentence}).replace("/Count 2", "/Count 1"),
         "Couldn't read this file"},
        {"picture.bin", QByteArray(100, '\0'), "Unsupported file type"},
    };
    for (const auto& [name, contents, text] : cases) {
        const auto request = requestFor(name, contents, {"lantern"});
        EXPECT_THAT([&] { copyOf(request); }, testing::ThrowsMessage<Error>(testing::StrEq(text)))
            << name.toStdString();
    }
}

TEST_F(PdfCopy, AStoppedBuildGivesNothing)
{
    std::stop_source source;
    source.request_stop();
    // The stop comes before the start, and both ways of building are tried: marking a PDF and
    // laying out text. Neither may throw; both give no value.
    for (const auto& request :
         {requestFor("a.pdf", textPdf({sentence}), {"lit"}), requestFor("a.txt", "lit", {"lit"})})
        EXPECT_EQ(HighlightedCopy::build(request, m_engine, source.get_token()), std::nullopt);
}

} // namespace
} // namespace quorvel
