/*
 * Checks how child boxes are broken into rows and measured, by passing a table of child sizes,
 * each with a width and a fixed gap of 6, to a static function and comparing the frames and the
 * overall size it returns. No widget is needed.
 */
#include "theme/FlowLayout.h"

#include "support/Testing.h"

namespace quorvel::test {
namespace {

TEST(FlowLayout, BreaksRowsLikeAParagraph)
{
    // An exact fit is 40 + 6 + 40 = 86, so the third child starts a new row at 20 + 6 = 26.
    const struct {
        const char* what;
        int width;
        QList<QSize> children;
        QList<QRect> frames;
        QSize size;
    } cases[] = {
        {"nothing", 100, {}, {}, {0, 0}},
        {"an exact fit",
         86,
         {{40, 20}, {40, 20}, {40, 20}},
         {{0, 0, 40, 20}, {46, 0, 40, 20}, {0, 26, 40, 20}},
         {86, 46}},
        {"too wide a child",
         200,
         {{10, 18}, {300, 18}, {10, 18}},
         {{0, 0, 10, 18}, {0, 24, 200, 18}, {0, 48, 10, 18}},
         {200, 66}},
        {"uneven heights",
         90,
         {{40, 24}, {40, 18}, {40, 10}},
         {{0, 0, 40, 24}, {46, 0, 40, 18}, {0, 30, 40, 10}},
         {86, 40}},
        {"no room", 0, {{40, 20}, {40, 20}}, {{0, 0, 0, 20}, {0, 26, 0, 20}}, {0, 46}},
    };
    for (const auto& [what, width, children, frames, size] : cases) {
        const FlowLayout::Arrangement arrangement = FlowLayout::arrange(children, width, 6);
        EXPECT_EQ(arrangement.frames, frames) << what;
        EXPECT_EQ(arrangement.size, size) << what;
    }
}

} // namespace
} // namespace quorvel::test
