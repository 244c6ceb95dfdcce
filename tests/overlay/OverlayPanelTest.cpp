/*
 * Tests the panel that draws highlight boxes, by reading pixels of a rendered view, by inspecting
 * the window mask and by watching for paint events. The fixture is itself the event filter on the
 * view, and notes there whether a change led to painting.
 */
#include "overlay/OverlayPanel.h"

#include "support/Testing.h"

#include <QCoreApplication>

namespace quorvel {
namespace {

class OverlayPanelTest : public testing::Test, public QObject {
protected:
    OverlayPanelTest()
    {
        panel.resize(400, 200);
        panel.show();
        view.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        m_painted |= event->type() == QEvent::Paint;
        return false;
    }

    bool repaintsAfter(const std::function<void()>& change)
    {
        // Paint events still due from earlier are dealt with first, so that they are not put down
        // to the change.
        QCoreApplication::processEvents();
        m_painted = false;
        change();
        QCoreApplication::processEvents();
        return m_painted;
    }

    QImage paint()
    {
        QImage picture(view.size(), QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        // Empty render flags leave out the window background, so pixels that the view does not
        // paint stay transparent.
        view.render(&picture, {}, {}, {});
        return picture;
    }

    // In the panel of 400 × 200 pixels this is x 200, y 50, width 100, height 10. It is painted 2
    // pixels wider on either side and from 1 pixel higher, hence the coordinates in the tests.
    const HighlightBox box{.term = 5, .rect = {0.5, 0.25, 0.25, 0.05}};
    OverlayPanel panel;
    HighlightView& view = panel.view();

private:
    bool m_painted = false;
};

TEST_F(OverlayPanelTest, PaintsATranslucentBoxWithASolidUnderline)
{
    view.setBoxes({box, {.rect = {0, 0, 0.1, 0.1}, .countOnly = true}});
    EXPECT_EQ(paint().pixel(250, 60), 0xffffcc00) << "yellow without colours";

    // Colours repeat when there are more words: term 5 of three colours takes 5 % 3 = 2, blue.
    view.setColors({Qt::red, Qt::green, Qt::blue});
    const QImage picture = paint();
    EXPECT_EQ(picture.pixel(198, 55), 0x660000ff);
    EXPECT_EQ(picture.pixel(250, 49), 0x660000ff);
    EXPECT_EQ(picture.pixel(198, 59), 0xff0000ff);
    EXPECT_EQ(picture.pixel(301, 60), 0xff0000ff);
    EXPECT_EQ(qAlpha(picture.pixel(10, 10)), 0);
    // Joined by OR, the alpha is 0 only if all three pixels are transparent. The test below uses
    // AND to require that both are opaque.
    EXPECT_EQ(qAlpha(picture.pixel(197, 55) | picture.pixel(302, 55) | picture.pixel(250, 61)), 0);
}

TEST_F(OverlayPanelTest, WithoutTranslucencyItIsSolidAndHidesNothing)
{
    view.setHighlightStyle(HighlightView::Style::outlined);
    // Qt takes an empty mask for no mask at all, so with no boxes the region has to lie outside
    // the panel instead.
    EXPECT_FALSE(panel.mask().isEmpty()) << "that would mean the whole window";
    EXPECT_FALSE(panel.mask().intersects(panel.rect()));

    view.setBoxes({box});
    EXPECT_EQ(panel.mask().boundingRect(), QRect(198, 49, 104, 13));
    EXPECT_FALSE(panel.mask().intersects(QRect(200, 50, 100, 10)));
    const QImage picture = paint();
    for (const QRect& side : panel.mask())
        EXPECT_EQ(qAlpha(picture.pixel(side.topLeft()) & picture.pixel(side.bottomRight())), 255);
}

TEST_F(OverlayPanelTest, RepaintsOnlyForOtherBoxesOrColors)
{
    EXPECT_TRUE(repaintsAfter([&] { view.setBoxes({box}); }));
    EXPECT_FALSE(repaintsAfter([&] { view.setBoxes({box}); }));
    EXPECT_TRUE(repaintsAfter([&] { view.setColors({Qt::red}); }));
    EXPECT_FALSE(repaintsAfter([&] { view.setColors({Qt::red}); }));
}

} // namespace
} // namespace quorvel
