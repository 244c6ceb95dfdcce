/*
 * Stamps two placements of one figure onto a page, then checks that the file holds the figure once
 * and that both copies are filled in their own colour. The same pixels are read from the stamped
 * PDF and from its printed sheet, which must agree.
 */
#include "platform/pdf/PdfStamps.h"

#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/Qpdf.h"
#include "platform/printing/PrintSheets.h"
#include "support/PdfFixtures.h"
#include "support/Testing.h"

#include <qpdf/QPDFPageDocumentHelper.hh>

#include <set>

namespace quorvel::test {
namespace {

TEST(PdfStamps, AFigureIsKeptOnceAndFilledWhereverItIsPlacedAlsoInPrint)
{
    QPainterPath square;
    square.addRect(0, 0, 1, 1);
    const Figure figure(square);
    const auto stampWith = [&](const QRectF& bounds, const QTransform& placing, const QColor& color) {
        PdfCanvas canvas(bounds);
        canvas.fillFigure(figure, placing, color);
        return PdfStamp{canvas, {}};
    };
    // From 110 to 130 on both axes, and turned a quarter to lie from 340 to 380 and from 520 to 560.
    const QList<PdfStamp> stamps = {stampWith({100, 100, 50, 50}, {20, 0, 0, 20, 110, 110}, Qt::red),
                                    stampWith({300, 500, 100, 100}, {0, 40, -40, 0, 380, 520}, Qt::blue)};
    const QByteArray stamped = stampPdf(textPdf({"text"}), 1, [&](int) { return stamps; });
    EXPECT_EQ(figuresIn(stamped), 1);

    const QImage shown = PdfDocument::fromData(stamped).render(0, 1);
    // Annotations are hidden in this rendering, so the colours can only come from the sheet's own
    // content.
    const QImage printed
        = PdfDocument::fromData(
              printSheets({.pdf = stamped,
                           .title = "Job",
                           .layout = {QPageSize(QPageSize::Letter), QPageLayout::Portrait, {}}}))
              .render(0, 1, PdfDocument::Annotations::hidden);
    // Pixels count down from the top of a page 792 high, so y = 120 becomes row 672. The second
    // point lies 5 past the red square's edge at 130 but inside the stamp's bounds, which reach
    // 150, so it must stay white.
    const QPoint inRed(120, 792 - 120), pastRed(135, 792 - 120), inBlue(345, 792 - 540);
    for (const QImage& picture : {shown, printed}) {
        EXPECT_EQ(picture.pixelColor(inRed), QColor(Qt::red));
        EXPECT_EQ(picture.pixelColor(pastRed), QColor(Qt::white));
        EXPECT_EQ(picture.pixelColor(inBlue), QColor(Qt::blue));
    }
}

} // namespace
} // namespace quorvel::test
