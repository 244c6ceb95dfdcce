/*
 * Pins down the geometry of highlights and the random numbers behind it, so that a given seed
 * keeps giving the same drawing. Outlines and tags are held against exact sizes and positions. For
 * the marker, whose edges are random, the test checks how many numbers are drawn instead. The last
 * test compares the finished previews of the styles with each other.
 */
#include "copies/HighlightPainter.h"

#include "support/Testing.h"

namespace quorvel {
namespace {

TEST(SeededRandom, GivesTheKnownSequence)
{
    SeededRandom random(0);
    EXPECT_EQ(random.next(), 0xE220A8397B1DCDAF);
    EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4u);
    EXPECT_EQ(random.next(), 0x06C45D188009454Fu);
    // The first number drawn lies at about 0.8833 of its range, and 0.15 + 0.8833 × 0.25 is about
    // 0.3708.
    EXPECT_EQ(SeededRandom(0).uniform(0.15, 0.4), 0.37082770205341065);
}

TEST(HighlightPainter, OutlinesGrowAndRoundByStyle)
{
    // The radius 3.36 is 0.28 of the outline's height of 12. At a height of 56 that would be
    // 15.68, but the radius stays at 5. A pill's radius is half its height, 6 of 12.
    const struct {
        HighlightStyle style;
        QSizeF match;
        QSizeF outline;
        double radius;
    } cases[] = {
        {HighlightStyle::rectangle, {100, 10}, {102, 12}, 0},
        {HighlightStyle::rounded, {100, 10}, {103, 12}, 3.36},
        {HighlightStyle::rounded, {40, 50}, {54, 56}, 5},
        {HighlightStyle::pill, {100, 10}, {104, 12}, 6},
    };
    for (const auto& [style, match, size, radius] : cases) {
        SCOPED_TRACE(rawValue(style).toStdString());
        SeededRandom random(0);
        const QRectF rect({20, 30}, match);
        const QPainterPath outline = HighlightPainter::shape(rect, style, random);
        const QRectF box = outline.boundingRect();
        EXPECT_EQ(box.size(), size);
        EXPECT_EQ(box.center(), rect.center());
        // The outline starts where the first corner leaves the left edge.
        EXPECT_NEAR(outline.elementAt(0).y - box.y(), radius, 1e-9);
    }
}

TEST(HighlightPainter, AMarkerTakesFiveDrawsAndTwoForEachPlaceOnItsEdges)
{
    // A short stroke and one trimmed to less than nothing have three places; a long one has one every 7
    // points.
    const struct {
        double width;
        double trim;
        int places;
    } cases[] = {{5, 0, 3}, {100, 5, 3}, {102, 0, 16}};
    for (const auto& [width, trim, places] : cases) {
        // Two generators with the same seed agree on their next number when both have drawn
        // equally often. A changed count would shift whatever is drawn later from the same
        // generator.
        SeededRandom used(1);
        HighlightPainter::markerShape({0, 0, width, 10}, used, 0, trim);
        SeededRandom counted(1);
        for (int draw = 0; draw < 5 + 2 * places; ++draw)
            counted.uniform(0, 1);
        EXPECT_EQ(used.next(), counted.next()) << width;
    }
}

TEST(HighlightPainter, ATagSitsOnItsMatchAndStaysOnThePage)
{
    const QRectF page(0, 0, 600, 800);
    const QRectF small = HighlightPainter::tagBox(1, {100, 700, 50, 10}, page);
    // The match ends at 710, so the tag overlaps it by 0.6, and it starts 1 to the left of the
    // match.
    EXPECT_EQ(small, QRectF(99, 709.4, 7, 7));
    EXPECT_EQ(HighlightPainter::tagBox(1, {100, 700, 50, 20}, page).height(), 9);
    EXPECT_GT(HighlightPainter::tagBox(12345, {100, 700, 50, 10}, page).width(), 2 * small.width());
    // Placed as above, the tag would reach 798 - 0.6 + 7 = 804.4, so it is moved to end at 800,
    // the edge of the page.
    EXPECT_EQ(HighlightPainter::tagBox(1, {100, 788, 50, 10}, page).bottom(), 800);
}

TEST(HighlightStyle, EachPreviewIsADifferentSampleOnAClearGround)
{
    QList<QImage> seen;
    for (const HighlightStyle style : allHighlightStyles) {
        const QImage sample = preview(style, Qt::yellow, 2).toImage();
        EXPECT_EQ(sample.deviceIndependentSize(), QSizeF(40, 16));
        EXPECT_EQ(sample.pixelColor(0, 0).alpha(), 0);
        // The image has two pixels to the point, so pixel (40, 8) is the point (20, 4), halfway
        // across the sample.
        EXPECT_GT(sample.pixelColor(40, 8).alpha(), 100);
        EXPECT_FALSE(seen.contains(sample));
        seen.append(sample);
    }
}

} // namespace
} // namespace quorvel
