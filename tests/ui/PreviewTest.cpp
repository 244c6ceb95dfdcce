/*
 * Checks the preview of the highlighted copy by looking at pixels, since the copy is made and its
 * pages are drawn in the background. The fixture sets up a red word in a PDF of six pages and
 * opens the preview tab; its tests then change the model and wait for the ink they expect. The
 * plain tests after them use the view and its page geometry alone, without a model.
 */
#include "support/PdfFixtures.h"
#include "ui/DocumentsTest.h"
#include "ui/detail/PDFPreview.h"

#include <QScrollBar>

namespace quorvel {
namespace {

using test::eventually;

constexpr auto making = "Making the highlighted copy…";
constexpr QRgb pureRed = 0xFFFF0000;
constexpr QRgb pureBlue = 0xFF0000FF;

/// Whether some pixel of the view is nearer to this primary colour than to white or black.
bool hasInk(QWidget& view, QRgb primary)
{
    const QImage picture = view.grab().toImage();
    const auto* pixels = reinterpret_cast<const QRgb*>(picture.constBits());
    return std::any_of(pixels, pixels + picture.width() * picture.height(), [primary](QRgb pixel) {
        // Only red and blue are told apart. A half-faded red of (255, 128, 128) passes with a lead
        // of 127 and green no higher than blue, while yellow fails on its green.
        const int lead = qRed(pixel) - qBlue(pixel);
        return (primary == pureRed ? lead : -lead) > 100
            && qGreen(pixel) <= std::min(qRed(pixel), qBlue(pixel)) + 5;
    });
}

std::shared_ptr<PreviewDocument> documentOf(int pages)
{
    return std::make_shared<PreviewDocument>(test::textPdf(QStringList(pages, "text")));
}

class Preview : public test::DocumentsTest {
protected:
    Preview()
    {
        setWords("needle");
        model->setColor("#FF0000", 0);
        select("one.pdf", test::textPdf(QStringList(6, "A needle in a haystack, on every one of the pages")));
        QTest::mouseClick(&control("Highlighted Preview"), Qt::LeftButton);
    }

    bool comesToShow(QRgb ink) const
    {
        // The emptiness check comes first because the<PDFPreview>() throws when no preview is
        // showing.
        return eventually([&] { return !shown<PDFPreview>().isEmpty() && hasInk(the<PDFPreview>(), ink); });
    }
};

TEST_F(Preview, IsRebuiltInPlaceWhenAColourChangesAndItsTabIsRemembered)
{
    ASSERT_TRUE(comesToShow(pureRed));
    PDFPreview& pages = the<PDFPreview>();
    QScrollBar& bar = *pages.verticalScrollBar();
    // Maximum and page step add up to the whole height; half of it is where the fourth of six
    // pages starts, and 20 more is just inside it.
    const int fourthPage = (bar.maximum() + bar.pageStep()) / 2 + 20;
    bar.setValue(fourthPage);
    ASSERT_TRUE(comesToShow(pureRed));

    model->setColor("#00FF00", 0);
    model->setColor("#0000FF", 0);
    // The pages stay while the new copy is made, unless that was done at once.
    EXPECT_FALSE(shows(making));
    EXPECT_TRUE(hasInk(pages, pureRed) || hasInk(pages, pureBlue));
    EXPECT_TRUE(comesToShow(pureBlue));
    EXPECT_EQ(bar.value(), fourthPage);

    openWindow();
    EXPECT_TRUE(comesToShow(pureBlue));
}

TEST_F(Preview, AnotherDocumentClearsItAtOnceAndAFailureIsRetriedWithTheNextChange)
{
    ASSERT_TRUE(comesToShow(pureRed));
    the<PDFPreview>().setFocus();
    press(Qt::Key_End);
    EXPECT_EQ(the<PDFPreview>().currentPage(), 5);

    const QByteArray contents = test::textPdf(QStringList(3, "Another needle in another haystack"));
    add({write("two.pdf", contents)});
    // The document is read while it is still a PDF, then spoiled, so only the making of its copy
    // fails.
    write("two.pdf", "no longer a PDF");
    model->setSelection(url("two.pdf"));
    // Work that is done before it is awaited shows its outcome at once.
    const QString failure = "Couldn't show two.pdf: Couldn't read this file";
    EXPECT_TRUE(shows(making) || shows(failure));
    EXPECT_TRUE(eventually([&] { return shows(failure); }));

    write("two.pdf", contents);
    model->setHighlightStyle(HighlightStyle::pill);
    EXPECT_TRUE(shows(making) || !shown<PDFPreview>().isEmpty());
    ASSERT_TRUE(comesToShow(pureRed));
    EXPECT_EQ(the<PDFPreview>().currentPage(), 0);

    // Leaves a copy being made behind.
    model->setCopyNumbering(CopyNumbering::all);
    parts.reset();
}

TEST(PDFPreview, KeepsThePageThroughResizingAndShowsTheLastOfAShorterDocument)
{
    PDFPreview view;
    view.resize(500, 300);
    view.show();
    view.setDocument(documentOf(40));
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    const int offset = view.verticalScrollBar()->value();

    // Page 19 is the twentieth, counted from 0. Back at a width of 500 even the offset must be the
    // same as before, so rounding may not add up over repeated resizing.
    for (const int width : {900, 123, 777, 500}) {
        view.resize(width, 300);
        EXPECT_EQ(view.currentPage(), 19);
    }
    EXPECT_EQ(view.verticalScrollBar()->value(), offset);

    view.setDocument(documentOf(3));
    EXPECT_EQ(view.currentPage(), 2);
    view.setDocument(nullptr);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(eventually([&] { return !view.isRendering(); }));
}

TEST(PDFPreview, DrawsTheStripsOfATallPageWithoutSeams)
{
    QImage blue(1, 1, QImage::Format_RGB32);
    blue.fill(pureBlue);
    PDFPreview view;
    view.resize(300, 1000);
    view.show();
    view.setDocument(std::make_shared<PreviewDocument>(
        test::pdfWithPages({{.picture = blue, .mediaBox = {0, 0, 100, 1000}}})));
    view.verticalScrollBar()->setValue(700);

    // Painting once lets the view ask for the strips it needs; the pixels are checked in a second
    // picture, taken when no rendering is left.
    view.grab();
    ASSERT_TRUE(eventually([&] { return !view.isRendering(); }));
    const QImage picture = view.grab().toImage();
    constexpr int belowTopRule = 2;
    for (int y = belowTopRule; y < picture.height(); ++y)
        ASSERT_EQ(picture.pixel(150, y), pureBlue) << y;
}

TEST(PageColumn, FitsTheWidestPageAndCentresTheOthers)
{
    // Margins of 16 leave 400 for the widest page, a scale of 2. The first page is 200 wide, so it
    // starts at (432 - 200) / 2 = 116, and the second page at 6 + 400 + 12 = 418.
    const PageColumn column({{100, 200}, {200, 100}, {100, 200}}, 432);
    EXPECT_EQ(column.pageRect(0), QRect(116, 6, 200, 400));
    EXPECT_EQ(column.pageRect(1), QRect(16, 418, 400, 200));
    EXPECT_EQ(column.height(), 1046);
    // The first page covers 6 to 405; the gap after it counts towards the next page, and places
    // outside the column go to the nearest.
    for (const auto& [y, page] :
         {std::pair(-50, 0), std::pair(405, 0), std::pair(406, 1), std::pair(5000, 2)})
        EXPECT_EQ(column.pageAt(y), page) << y;

    // A hostile shape must not overflow the scroll bar.
    EXPECT_GT(PageColumn(QList<QSizeF>(500, {0.01, 14400}), 1000).height(), 0);
}

} // namespace
} // namespace quorvel
