/*
 * Tests the themed controls for what a user would see: drawings, sizes, focus rings, fills and
 * marks. The fixture installs the theme from a fresh settings file before each test. Expectations
 * are mostly relations between measured sizes, so they do not hang on one font, and focus is
 * tested through real key events sent to the window.
 */
#include "platform/settings/Settings.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"
#include "theme/Badges.h"
#include "theme/Button.h"
#include "theme/FocusRing.h"
#include "theme/Fonts.h"
#include "theme/InkChart.h"
#include "theme/Label.h"
#include "theme/Progress.h"
#include "theme/Shapes.h"
#include "theme/Stacks.h"
#include "theme/Switch.h"
#include "theme/Theme.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScrollArea>
#include <QToolTip>
#include <QtTest/QTest>

namespace quorvel::test {
namespace {

class Controls : public testing::Test {
protected:
    Controls() { installTheme(settings); }

    const TemporaryFolder folder;
    Settings settings{folder.path("settings.json")};
};

TEST_F(Controls, EverySymbolHasADrawing)
{
    QImage blank(32, 32, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    // Counts from 0 up to windowPointer, so a symbol added after that one would go untested.
    for (int symbol = 0; symbol <= static_cast<int>(Symbol::windowPointer); ++symbol)
        EXPECT_NE(symbolIcon(static_cast<Symbol>(symbol)).pixmap(32).toImage(), blank) << symbol;
    EXPECT_NE(applicationIcon().pixmap(32).toImage(), blank);
}

TEST_F(Controls, ToolTipsShowMarkupAsItIsAndWrapWhenLong)
{
    // Gives the size of the tool tip's window, or an invalid size when none is open, which fails
    // the comparisons of width.
    const auto shownSize = [](const QString& text) {
        QToolTip::showText({10, 10}, text);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowType() == Qt::ToolTip)
                return window->size();
        }
        return QSize();
    };
    const QString markup = "<img src=x><b>bold</b>";
    const QSize line = shownSize(markup);
    // Rendered as markup, the tip would hold little more than the word "bold" and be narrower than
    // the full source text.
    EXPECT_GT(line.width(), textSize(markup, QToolTip::font()).width());

    // 900 characters, far too many for one line within the limit of 500.
    const QSize paragraph = shownSize(QString("missing, ").repeated(100));
    EXPECT_LE(paragraph.width(), 500);
    EXPECT_GT(paragraph.height(), 3 * line.height());
}

TEST_F(Controls, AWrappingLabelBreaksEvenAWordWithoutSpaces)
{
    const Label label(QString(200, 'x'), Fonts::body(), Brand::primary, Label::Overflow::wrap);
    EXPECT_GT(label.heightForWidth(100), 5 * label.sizeHint().height());
}

TEST_F(Controls, TheFocusRingFollowsTheKeyboardOnly)
{
    auto* button = new Button("Count", Button::Style::pill);
    auto* toggle = new Switch("Highlight", Switch::Size::regular);
    const std::unique_ptr<QWidget> window(grouped(row(8, {button, toggle})));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(window->findChild<QFocusFrame*>(), nullptr);

    // The ring is expected round the second control, so the click before must have left the focus
    // on the first.
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    const auto* ring = window->findChild<QFocusFrame*>();
    ASSERT_TRUE(ring && ring->isVisible());
    EXPECT_TRUE(ring->geometry().contains(toggle->geometry(), true));

    // Space reaches the focused switch and takes back what the click had turned on.
    QTest::keyClick(window->windowHandle(), Qt::Key_Space);
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(Controls, TheFocusRingShowsOnAButtonThatTabScrollsIntoView)
{
    auto* first = new Button("First", Button::Style::pill);
    auto* last = new Button("Last", Button::Style::pill);
    auto* gap = new QWidget;
    // Three times the height of the area, so the last button starts out of sight.
    gap->setFixedHeight(600);
    QScrollArea area;
    area.setWidget(grouped(column(0, {first, gap, last})));
    area.resize(300, 200);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));

    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(area.windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(last->hasFocus());
    const auto* ring = area.findChild<QFocusFrame*>();
    ASSERT_TRUE(ring && ring->isVisible());
    // The ring's geometry is relative to its own parent, while the button lies in the scrolled
    // widget, so its position is mapped. The strict `contains` wants the ring outside the button
    // on all sides.
    const QRect button(last->mapTo(ring->parentWidget(), QPoint()), last->size());
    EXPECT_TRUE(ring->geometry().contains(button, true));
}

TEST_F(Controls, ChipsMeasuredTogetherAreNeverNarrowerThanAlone)
{
    // Kerned pairs, a ligature, accents written both ways, and scripts that are shaped.
    const QStringList words = {"AVATAR", "Toffee", "WAVE",  "fi",     "café",   "cafe\u0301", "naïve",
                               "x",      "سلام",   "हिन्दी", "日本語", "Straße", "ǅemal"};
    const QList<QSize> together = TermChip::sizes(words);
    ASSERT_EQ(together.size(), words.size());
    for (qsizetype index = 0; index < words.size(); ++index) {
        const QSize alone = TermChip{.text = words[index]}.size();
        // A chip measured too narrow would cut its text off; up to 6 more is accepted.
        EXPECT_GE(together[index].width(), alone.width()) << words[index].toStdString();
        EXPECT_LE(together[index].width(), alone.width() + 6)
            << words[index].toStdString(); // what kerning saves
        EXPECT_EQ(together[index].height(), alone.height());
    }
}

TEST_F(Controls, ASpinnerTicksOnlyWhileItIsShown)
{
    auto* spinner = new Spinner;
    const std::unique_ptr<QWidget> window(grouped(row(0, {spinner})));
    // Asks the event dispatcher for timers that belong to the spinner, so nothing has to wait for
    // a tick.
    const auto ticks
        = [&] { return !QAbstractEventDispatcher::instance()->registeredTimers(spinner).isEmpty(); };

    EXPECT_FALSE(ticks());
    window->show();
    EXPECT_TRUE(ticks());
    window->hide();
    EXPECT_FALSE(ticks());
}

TEST_F(Controls, ACoverageBarShowsAtLeastADotForAnyWordFound)
{
    // On a bar of 170, 1 of 1000 would come to 0.17 and is raised to 6, while 1 of 2 is simply 85.
    // Nothing found stays at 0, and so does a total of 0, which cannot be divided by.
    const std::pair<CoverageBar, double> cases[]
        = {{{0, 5}, 0}, {{1, 1000}, 6}, {{1, 2}, 85}, {{5, 5}, 170}, {{3, 0}, 0}};
    for (const auto& [bar, width] : cases)
        EXPECT_EQ(bar.fillWidth(170), width) << bar.found << " of " << bar.total;
}

TEST_F(Controls, TheInkChartMarksTheColourInUse)
{
    // An automatic colour marks only "Automatic", a custom one is matched without regard to case,
    // and one that has no button marks nothing.
    const std::pair<InkChart::Word, QString> cases[] = {
        {{.current = "#FFE14D", .automatic = "#FFE14D", .isCustom = false}, "Automatic"},
        {{.current = "#ffe14d", .automatic = "#7EE081", .isCustom = true}, "Yellow"},
        {{.current = "#123456", .automatic = "#7EE081", .isCustom = true}, ""},
    };
    for (const auto& [word, expected] : cases) {
        // Building the chart must not count as a choice, so the callback fails the test.
        const InkChart chart(word, [](const auto&) { FAIL(); });
        QString marked;
        // The texts are joined, so a second marked button would show up in the comparison.
        for (const QAbstractButton* button : chart.findChildren<QAbstractButton*>())
            marked += button->isChecked() ? button->text() : "";
        EXPECT_EQ(marked, expected);
    }
}

} // namespace
} // namespace quorvel::test
