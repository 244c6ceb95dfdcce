/*
 * Turns hand-made places into numbered marks, sorts places into reading order, and measures and
 * draws single highlights. No PDF is laid out: one helper builds the places, whose y grows upwards
 * as in PDF, and the highlight tests start from bare rectangles.
 */
#include "copies/Marks.h"

#include "copies/PaintedAnnotations.h"
#include "copies/PdfPages.h"
#include "platform/pdf/PdfCanvas.h"
#include "support/Testing.h"

namespace quorvel::HighlightedCopy {
namespace {

using testing::ElementsAre;

Place placeOf(int term, qsizetype start, int page, const QRectF& rect = {0, 0, 30, 10})
{
    return {{term, start, start + 1}, page, rect};
}

TEST(Marks, NumbersRunOnOverPagesAndAMatchTakesOnlyOne)
{
    // The first match has a second line after another match; the third runs on to the second page.
    const Pages pages{{},
                      QList<QRectF>(3),
                      {placeOf(0, 0, 0), placeOf(1, 10, 0), placeOf(0, 0, 0), placeOf(0, 20, 0),
                       placeOf(0, 20, 1), placeOf(1, 30, 1), placeOf(0, 40, 1)}};
    const auto numbers = [&](CopyNumbering numbering) {
        QList<int> all;
        for (const QList<Mark>& ofPage : marks(pages, numbering)) {
            for (const Mark& mark : ofPage)
                all += mark.number.value_or(0);
        }
        return all;
    };
    // The 0 is the match at 20 going on over the page break: its second mark has no number. Per
    // word, term 0 gets 1, 2 and 3, and term 1 gets 1 and 2.
    EXPECT_THAT(numbers(CopyNumbering::perWord), ElementsAre(1, 1, 2, 0, 2, 3));
    EXPECT_THAT(numbers(CopyNumbering::all), ElementsAre(1, 2, 3, 0, 4, 5));
    EXPECT_THAT(numbers(CopyNumbering::off), ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(marks(pages, CopyNumbering::off)[0][0].rects.size(), 2);
}

TEST(Marks, RecognisedBoxesAreOrderedByLineThenFromTheLeft)
{
    // Each of the first three is on one line with the next, yet the outer two are not: a staircase.
    QList<Place> places = {placeOf(3, 0, 0, {10, 50, 30, 10}), placeOf(2, 0, 0, {10, 92, 30, 10}),
                           placeOf(1, 0, 0, {200, 100, 30, 10}), placeOf(0, 0, 0, {100, 96, 30, 10})};
    for (const int rotation : {0, 90}) {
        QList<Place> turned = places;
        for (Place& place : turned)
            place = {place.match, 0, toUpright(rotation).inverted().mapRect(place.rect), rotation};
        // The boxes at y 100 and 96 share a line, so x decides and 100 comes before 200. The one
        // at 92 is too far below 100 and starts the next line, though its x is just 10.
        sortIntoReadingOrder(turned);
        for (int index = 0; index < turned.size(); ++index)
            EXPECT_EQ(turned[index].match.term, index) << rotation;
    }
}

TEST(PaintedHighlight, ItsBoundsLeaveRoomForTheTallestLine)
{
    // The margins fit 2 plus a share of the line height, 0.45 sideways and 0.4 up and down: 6.5
    // and 6 for a height of 10, 8.3 and 7.6 for 14.
    EXPECT_EQ((PaintedHighlight{{{100, 700, 50, 10}}}.bounds()), QRectF(93.5, 694, 63, 22));
    EXPECT_EQ((PaintedHighlight{{{100, 700, 50, 10}, {20, 680, 30, 14}}}.bounds()),
              QRectF(11.7, 672.4, 146.6, 45.2));
    EXPECT_EQ(PaintedHighlight().bounds(), QRectF(-2, -2, 4, 4));
}

TEST(PaintedHighlight, TheSeedAloneDecidesTheStrokeAndEmptyLinesTakeNothingFromIt)
{
    const QRectF line(100, 700, 50, 10);
    const auto drawing = [&](const QList<QRectF>& rects, quint64 seed) {
        PdfCanvas canvas(line);
        PaintedHighlight{rects, HighlightStyle::marker, Qt::yellow, seed}.draw(canvas);
        return canvas.operators();
    };
    // An empty line that drew from the random sequence would change the stroke of the line after
    // it.
    EXPECT_EQ(drawing({{90, 700, 0, 10}, line}, 1), drawing({line}, 1));
    EXPECT_NE(drawing({line}, 2), drawing({line}, 1));
}

} // namespace
} // namespace quorvel::HighlightedCopy
