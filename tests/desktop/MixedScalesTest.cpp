// Highlight on Screen over monitors of different scales, set the way desktops set them on X11: RandR
// monitors, and a scale for each in QT_SCREEN_SCALE_FACTORS.

#include "support/ProseWindow.h"
#include "support/RunningOverlay.h"
#include "support/Testing.h"

namespace quorvel::test {
namespace {

struct Layout {
    const char* name;
    QList<TestMonitor> monitors;
    QString scales;
    /// Where the followed window is put, in pixels. Each place is tried again one pixel further, so that one
    /// of the two is odd whatever the window's decorations.
    QList<QPoint> places;
};

void PrintTo(const Layout& layout, std::ostream* stream)
{
    *stream << layout.name;
}

class MixedScalesTest : public testing::TestWithParam<Layout> {
protected:
    QImage picture() const { return desktop.screenshot(window.id); }

    bool allWordsGetCovered() const
    {
        return eventually([this] { return window.coveredWords(picture()) == window.words.size(); });
    }

    /// The panel lies on the window's very pixels, and stays there.
    testing::AssertionResult panelCoversTheWindow() const
    {
        const auto isOver = [this] { return overlay.panelGeometry() == desktop.geometry(window.id); };
        if (eventually(isOver) && (QTest::qWait(3 * followInterval), isOver()))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the panel lies on " << text(overlay.panelGeometry())
                                           << ", the window on " << text(desktop.geometry(window.id));
    }

    static std::string text(const QRect& rect)
    {
        return QString("%1,%2 %3×%4")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height())
            .toStdString();
    }

    static constexpr int followInterval = 100; // ms

    TestDesktop desktop{{.monitors = GetParam().monitors}};
    RunningOverlay overlay{
        desktop, ProseWindow::soughtWords(), {{"QT_SCREEN_SCALE_FACTORS", GetParam().scales}}};
    const ProseWindow window = ProseWindow::open(desktop, {.size = {1150, 200}, .lines = 5});
};

TEST_P(MixedScalesTest, LaysThePanelOnTheWindowsPixelsAndBoxesEveryWord)
{
    overlay.toggle();
    const QSize size = desktop.geometry(window.id).size();
    for (const QPoint place : GetParam().places) {
        SCOPED_TRACE(text({place, size}));
        desktop.place(window.id, place, size);
        EXPECT_TRUE(panelCoversTheWindow());
        EXPECT_TRUE(allWordsGetCovered());
        desktop.place(window.id, place + QPoint(1, 1), size);
        EXPECT_TRUE(panelCoversTheWindow());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MixedScalesTest,
    testing::Values(
        // Scale 2 beside scale 1; the window on each, and across the edge with its centre on the right.
        Layout{"SideBySide",
               {{"A", {0, 0, 2560, 1600}}, {"B", {2560, 0, 1920, 1080}}},
               "A=2;B=1",
               {{301, 401}, {2801, 301}, {1901, 301}}},
        // A monitor of the whole display over both, as Xvfb keeps it, like a mirrored projector: three
        // monitors hold the window's centre.
        Layout{"OverlappingAtThreeScales",
               {{"W", {0, 0, 4480, 1600}}, {"A", {0, 0, 2560, 1600}}, {"B", {2560, 0, 1920, 1080}}},
               "W=1;A=2;B=1",
               {{301, 401}, {2801, 301}}},
        Layout{"Fractional", {{"A", {0, 0, 2400, 1500}}}, "A=1.5", {{301, 401}, {1001, 1001}}},
        // Scaled monitors whose corners lie at odd pixels, one of them left of and above the primary one.
        Layout{"OddCorners",
               {{"A", {1501, 1201, 1921, 1081}}, {"B", {0, 0, 1501, 1201}}},
               "A=2;B=1.5",
               {{1703, 1403}, {101, 201}}}),
    [](const testing::TestParamInfo<Layout>& info) { return info.param.name; });

} // namespace
} // namespace quorvel::test
