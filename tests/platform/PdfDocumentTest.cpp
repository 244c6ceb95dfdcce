/*
 * Builds small PDFs in memory, reads them back through PdfDocument and checks the text, its
 * rectangles, the page boxes and the rendered picture against each other. Text positions are given
 * and expected in page space, in points with y growing upwards, while pictures have y growing
 * downwards. The helpers bridge the two: rectsOf finds a phrase's rectangles, inkOf finds what was
 * drawn as fractions of the picture, and the page geometry maps those fractions back to page
 * space.
 */
#include "platform/pdf/PdfDocument.h"

#include "support/PdfFixtures.h"
#include "support/Testing.h"

namespace quorvel {
namespace {

using namespace test;

PdfPageText textOf(const PdfFixturePage& page)
{
    return PdfDocument::fromData(pdfWithPages({page})).pageText(0);
}

// Finds the first occurrence of the phrase and gives one rectangle for each line it touches. If
// the phrase is missing, the failure prints the page's whole text.
QList<QRectF> rectsOf(const PdfPageText& page, const QString& phrase)
{
    const qsizetype start = page.text.indexOf(phrase);
    EXPECT_GE(start, 0) << page.text.toStdString();
    return page.lineRects(start, start + phrase.size());
}

/// Whether the rectangle is that of so many characters of a PdfTextBlock that start at `origin`.
testing::AssertionResult covers(const QRectF& rect, QPointF origin, int characters)
{
    // With y growing upwards, top() is the lower edge here, so the rectangle must begin below the
    // origin and reach more than 7 above it. The width allows 7.2 for each character, so nine
    // characters need 64.8.
    const bool fits = std::abs(rect.x() - origin.x()) < 0.1 && std::abs(rect.width() - 7.2 * characters) < 0.1
        && rect.top() < origin.y() && rect.bottom() > origin.y() + 7 && rect.height() < 17;
    return testing::AssertionResult(fits)
        << rect.x() << ' ' << rect.y() << ' ' << rect.width() << ' ' << rect.height();
}

/// The dark pixels' bounds, in fractions of the picture.
QRectF inkOf(const QImage& picture)
{
    // Uniting with a null rectangle gives the other one, so the corner (0, 0) is not drawn into
    // the bounds.
    QRectF ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(picture.pixel(x, y)) < 160)
                ink |= QRectF(x, y, 1, 1);
        }
    }
    return QTransform::fromScale(1.0 / picture.width(), 1.0 / picture.height()).mapRect(ink);
}

TEST(PdfDocument, ReadsColumnsOneAfterTheOther)
{
    const QString left = "The left column runs\ndown the page before\nthe reader turns to";
    const QString right = "the right one, which\nends with these few\nwords at its foot.";

    // The right column is written first, so the expected order can only come from the positions on
    // the page.
    EXPECT_EQ(textOf({.blocks = {{right, {330, 700}}, {left, {72, 700}}}}).text, left + '\n' + right);
}

TEST(PdfDocument, TabsAndLineEndsInAReplacementTextPartItsWords)
{
    EXPECT_EQ(textOf({.blocks = {{"big-data-set", {72, 700}, "big\tdata\nset"}}}).text, "big data set");
}

TEST(PdfDocument, TextAndPictureAgreeOnPageSpaceWhateverTheRotationAndBoxes)
{
    for (const int rotation : {0, 90, 180, 270}) {
        SCOPED_TRACE(rotation);
        // Neither box starts at the origin and the crop box lies inside the media box, so an
        // offset that is forgotten or taken from the wrong box moves the word.
        const QRectF mediaBox(-50, 100, 400, 500);
        const QRectF cropBox(20, 150, 300, 200);
        const auto document = PdfDocument::fromData(pdfWithPages({{.blocks = {{"Highlight", {60, 300}}},
                                                                   .mediaBox = mediaBox,
                                                                   .cropBox = cropBox,
                                                                   .rotation = rotation}}));
        const PdfPageGeometry geometry = document.geometry(0);
        EXPECT_EQ(geometry.mediaBox, mediaBox);
        EXPECT_EQ(geometry.cropBox, cropBox);

        // value(0) gives a null rectangle for an empty list, which then fails covers instead of
        // reading past the end.
        const QRectF word = rectsOf(document.pageText(0), "Highlight").value(0);
        EXPECT_TRUE(covers(word, {60, 300}, 9));

        const QImage picture = document.render(0, 2);
        // The crop box of 300 by 200 at scale 2 gives 600 by 400 pixels, with the sides swapped at
        // 90 and 270 degrees.
        EXPECT_EQ(picture.size(), rotation % 180 ? QSize(400, 600) : QSize(600, 400));
        const QRectF ink = geometry.toPageSpace(inkOf(picture));
        EXPECT_LT(QLineF(ink.center(), word.center()).length(), 3);
        EXPECT_NEAR(ink.width(), word.width(), 3);

        // The four margins all differ, so an offset that is swapped or mirrored would show. Of 600
        // by 400 pixels, 592 by 382 remain.
        const QRect part = picture.rect().adjusted(3, 11, -5, -7);
        EXPECT_EQ(inkOf(document.renderPart(0, 2, part)), inkOf(picture.copy(part)));
    }
}

TEST(PdfDocument, GivesARectangleForEachLineOfARangeAlsoAfterLigaturesAndAstralCharacters)
{
    // Each of the two astral characters takes two UTF-16 units in the QString but one place on the
    // page, so string indexes and places drift apart before "wrapped".
    const PdfPageText page = textOf({.text = "\U0001D400\U0001D401 \uFB01ne wrapped\nphrase here"});

    const QList<QRectF> rects = rectsOf(page, "wrapped\nphrase");
    ASSERT_EQ(rects.size(), 2);
    // Seven characters stand before "wrapped", counting the ligature as one, so it starts at 72 +
    // 50.4 = 122.4.
    EXPECT_TRUE(covers(rects[0], {72 + 7 * 7.2, 720}, 7));
    EXPECT_TRUE(covers(rects[1], {72, 706}, 6));
    EXPECT_TRUE(covers(rectsOf(page, "\U0001D401").value(0), {79.2, 720}, 1));
    EXPECT_TRUE(rectsOf(page, "\n").isEmpty());
    // A range that starts at the end of the text is allowed and gives nothing.
    EXPECT_TRUE(page.lineRects(page.text.size(), page.text.size() + 5).isEmpty());
}

TEST(PdfDocument, GivesArabicAndHebrewInLogicalOrder)
{
    // Reverses a word's letters, so that writing them from left to right puts a right-to-left word
    // on the page as it is seen.
    const auto shown = [](QString word) {
        std::ranges::reverse(word);
        return word;
    };
    const QString peace = "שלום", world = "עולם", year = "عام", book = "كتاب";
    const std::pair<QString, QString> cases[] = {
        {shown(world) + " SQL 2 " + shown(peace), peace + " SQL 2 " + world},
        {shown(book) + " 2024 " + shown(year), year + " 2024 " + book},
        {"They say " + shown(world) + ' ' + shown(peace) + " to all",
         "They say " + peace + ' ' + world + " to all"},
    };
    for (const auto& [onPage, typed] : cases)
        EXPECT_EQ(textOf({.text = onPage}).text, typed);

    // On the page, four letters of the other word and the seven characters of " SQL 2 " come
    // first, so the word that opens the text starts eleven places in, at 151.2.
    EXPECT_TRUE(covers(rectsOf(textOf({.text = cases[0].first}), peace).value(0), {72 + 11 * 7.2, 720}, 4));
}

TEST(PdfDocument, MissingPagesAreEmpty)
{
    const auto document = PdfDocument::fromData(textPdf({"only page"}));
    // With a single page, these are the nearest indexes outside on either side.
    for (const int page : {-1, 1}) {
        EXPECT_TRUE(document.geometry(page).shownSize().isEmpty());
        EXPECT_EQ(document.pageText(page).text, "");
        EXPECT_TRUE(document.render(page, 1).isNull());
    }
}

} // namespace
} // namespace quorvel
