/*
 * Feeds ScrollStitcher frames cut from a known tall picture and checks the steps it reports and
 * the page it puts together. Window draws the frames, with bars that do not scroll if a test wants
 * them, and also draws the expected page, as one very tall window. The expected steps are worked
 * out from the scroll positions alone.
 */
#include "capture/stitcher/ScrollStitcher.h"

#include "support/TallPicture.h"
#include "support/Testing.h"

#include <QPainter>

namespace quorvel::test {
namespace {

using Step = ScrollStitcher::Step;
using enum Step::Kind;

constexpr int width = 480;
constexpr int viewHeight = 400;

/// A window around the tall picture. Its bars end on rows that hold detail, as a toolbar's do.
struct Window {
    int header = 0;
    int footer = 0;
    int sidebar = 0;

    /// The window showing `height` rows from `top` on.
    QImage showing(int top, int height = viewHeight) const
    {
        QImage picture(width, header + height + footer, QImage::Format_Grayscale8);
        QPainter painter(&picture);
        painter.drawImage(0, header, tallPicture(width, top, height));
        // The sidebar does not scroll: its drawing has 400 rows whatever the height. White fills
        // the rest in a taller picture, which is what a stitched page is expected to show beside
        // its later rows.
        painter.fillRect(0, header, sidebar, height, Qt::white);
        painter.drawImage(0, header, tallPicture(sidebar, 0, viewHeight, 2));
        painter.drawImage(0, 0, tallPicture(width, 0, header, 3));
        painter.drawImage(0, header + height, tallPicture(width, 10, footer, 4));
        return picture;
    }
};

Step add(ScrollStitcher& stitcher, const QImage& picture)
{
    return stitcher.add(ScrollStitcher::Frame::fromImage(picture).value());
}

// The default limit is above the height of the pages built here, so each comes back as one image.
QList<QImage> pageImages(const ScrollStitcher& stitcher, int maxHeight = 100'000)
{
    QList<QImage> images;
    for (const QImage& image : stitcher.pageImages(maxHeight))
        images.append(image);
    return images;
}

} // namespace

TEST(ScrollStitcher, GivesThePictureBackWhateverSurroundsIt)
{
    for (const Window window : {Window{}, Window{.header = 40, .footer = 30}, Window{40, 30, 100}}) {
        SCOPED_TRACE(testing::Message() << "header " << window.header << ", sidebar " << window.sidebar);
        ScrollStitcher stitcher;
        ASSERT_EQ(add(stitcher, window.showing(0)), Step{started});

        int top = 0;
        int lowest = 0;
        // The longest step, 333, still leaves 67 of 400 rows in common with the frame before.
        // After -150 the window stands at 550, so the next 100 add nothing, and 301 leads to 951
        // and adds 951 - 700 = 251 rows.
        for (const int dy : {240, 7, 333, 120, -150, 100, 301, 64}) {
            top += dy;
            EXPECT_EQ(add(stitcher, window.showing(top)), (Step{moved, dy, std::max(top - lowest, 0)}));
            lowest = std::max(lowest, top);
        }
        EXPECT_EQ(add(stitcher, window.showing(top)), Step{same});
        // Fixed columns are strips of 10 pixels, so a sidebar of 100 gives 10.
        EXPECT_EQ(stitcher.fixedColumns().count(), window.sidebar / 10U);
        // The last position is 1015, so the page has 1415 rows between its bars, which appear
        // once.
        EXPECT_TRUE(pageImages(stitcher) == QList{window.showing(0, top + viewHeight)});
    }
}

TEST(ScrollStitcher, GrowsUpwardsToo)
{
    const Window window{.header = 40};
    ScrollStitcher stitcher;
    add(stitcher, window.showing(700));
    for (const int top : {450, 200})
        EXPECT_EQ(add(stitcher, window.showing(top)), (Step{moved, -250, 250}));
    // The page runs from row 200 to 700 + 400 = 1100.
    EXPECT_TRUE(pageImages(stitcher) == QList{window.showing(200, 900)});
}

TEST(ScrollStitcher, RefusesFramesThatDoNotFitAndFindsItsPlaceAgain)
{
    const Window window;
    ScrollStitcher stitcher;
    for (const int top : {0, 300, 600})
        add(stitcher, window.showing(top));
    // The copy has to stand on its own: frames added to stitcher later must not show up in it.
    const ScrollStitcher earlier = stitcher;

    EXPECT_EQ(add(stitcher, window.showing(5000)), Step{lost});
    EXPECT_EQ(add(stitcher, window.showing(700, viewHeight + 1)), Step{wrongSize});
    // This one shares nothing with the last frame, only with the page.
    EXPECT_EQ(add(stitcher, window.showing(50)), (Step{moved, -550, 0}));
    // The move is measured from the frame at 50. The page ended at row 1000 and this frame ends at
    // 1200, so 200 rows are new.
    EXPECT_EQ(add(stitcher, window.showing(800)), (Step{moved, 750, 200}));

    EXPECT_TRUE(pageImages(stitcher) == QList{window.showing(0, 1200)});
    EXPECT_TRUE(pageImages(earlier) == QList{window.showing(0, 1000)});
}

TEST(ScrollStitcher, DoesNotGuessOnRepetitiveContent)
{
    const auto stripes = [](int top) {
        QImage picture(width, viewHeight, QImage::Format_Grayscale8);
        QPainter painter(&picture);
        for (int y = -top; y < viewHeight; y += 40)
            painter.drawImage(0, y, tallPicture(width, 0, 40));
        return picture;
    };
    ScrollStitcher stitcher;
    add(stitcher, stripes(0));
    // The pattern repeats every 40 rows, so moves of 10, 50 or 90 rows would look the same, and
    // the overlap cannot tell them apart.
    EXPECT_EQ(add(stitcher, stripes(10)), Step{lost});
}

TEST(ScrollStitcher, CutsPagesBetweenLinesWhereItCan)
{
    const auto heights = [](const QImage& picture, int maxHeight) {
        ScrollStitcher stitcher;
        add(stitcher, picture);
        QList<int> all;
        for (const QImage& image : pageImages(stitcher, maxHeight))
            all.append(image.height());
        return all;
    };
    // With at most 110 rows to a page, the first cut moves up from 110 to 104 and the second from
    // 214 to 204; the other 46 rows fit on the last page.
    EXPECT_EQ(heights(tallPicture(width, 0, 250), 110), (QList{104, 100, 46}));
    // Nothing within 6 rows is fit for a cut, so the pages are filled to the limit.
    EXPECT_EQ(heights(tallPicture(width, 5, 15), 6), (QList{6, 6, 3}));
    EXPECT_TRUE(pageImages(ScrollStitcher()).isEmpty());
}

} // namespace quorvel::test
