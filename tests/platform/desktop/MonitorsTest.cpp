/*
 * Checks from tables of cases how a rectangle in pixels is matched to a monitor, and how it is
 * then converted to points.
 */
#include "platform/desktop/Monitors.h"

#include "support/Testing.h"

namespace quorvel {

// GoogleTest finds this through the namespace of Monitor, so it can't move into the unnamed one
// below.
void PrintTo(const Monitor& monitor, std::ostream* stream)
{
    const QRect& area = monitor.pixels;
    *stream << area.width() << "×" << area.height() << " at " << area.x() << "," << area.y() << " scale "
            << monitor.scale;
}

namespace test {
namespace {

const Monitor wide{.pixels = {0, 0, 2560, 1600}, .scale = 2};
const Monitor right{.pixels = {2560, 0, 1920, 1080}, .scale = 1};
// Covers all of `right` and the last 560 columns of `wide`, so that a centre can lie on two
// monitors at once.
const Monitor over{.pixels = {2000, 0, 2480, 1600}, .scale = 1.5};

TEST(Monitors, TakesTheOneThatHoldsTheCentreThenTheLargestOverlap)
{
    // In the first case the centre is (2600, 800), on `right`, although `wide` holds 360 × 1400 of
    // the pixels and `right` only 440 × 980.
    const struct {
        const char* what;
        QList<Monitor> monitors;
        QRect pixels;
        Monitor expected;
    } cases[] = {
        {"the centre beats a larger part", {wide, right}, {2200, 100, 800, 1400}, right},
        {"of those with the centre, the one with most", {wide, right, over}, {2700, 700, 400, 700}, over},
        {"of equals, the first", {right, {.pixels = right.pixels, .scale = 3}}, {2700, 100, 400, 300}, right},
        {"the centre off every monitor", {wide, right}, {2400, 1000, 400, 1000}, wide},
        {"on none", {wide, right}, {5000, 0, 100, 100}, wide},
        {"none to take", {}, {0, 0, 100, 100}, Monitor()},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Monitors(each.monitors).of(each.pixels), each.expected) << each.what;
}

TEST(Monitors, ConvertsByTheMonitorsOwnCornerAndScale)
{
    // The corner stays put and only the distance from it is scaled: 1702 is 201 pixels in, which
    // gives 1501 + 201 / 1.5 = 1635.
    const Monitor odd{.pixels = {1501, 1201, 1921, 1081}, .scale = 1.5};
    const struct {
        QRect pixels;
        Monitor monitor;
        QRectF points;
        QRect wholePoints;
    } cases[] = {
        {{301, 401, 1147, 184}, wide, {150.5, 200.5, 573.5, 92}, {151, 201, 574, 92}},
        {{2801, 301, 1147, 184}, right, {2801, 301, 1147, 184}, {2801, 301, 1147, 184}},
        {{1702, 1404, 301, 100},
         odd,
         {1501 + 201 / 1.5, 1201 + 203 / 1.5, 301 / 1.5, 100 / 1.5},
         {1635, 1336, 201, 67}},
        {{-9, 0, 3, 3}, wide, {-4.5, 0, 1.5, 1.5}, {-5, 0, 2, 2}},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(Monitors::inPoints(each.pixels, each.monitor), each.points);
        // Position and size are rounded separately, halves away from zero: 150.5 gives 151, 573.5
        // gives 574 and -4.5 gives -5.
        EXPECT_EQ(Monitors::inWholePoints(each.pixels, each.monitor), each.wholePoints);
    }
}

} // namespace
} // namespace test
} // namespace quorvel
