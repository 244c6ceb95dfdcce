/*
 * Tests the column that holds the document table above the detail pane: dropping files, the
 * prompt, the divider between the two parts and the tab order. Drags are sent to the window as
 * plain events, so an enter has to come before the drop. The split works from a stored fraction
 * that is limited when it is applied, and tests compare both the stored value and the resulting
 * heights.
 */
#include "ui/documents/DocumentsColumn.h"

#include "ui/DocumentsTest.h"
#include "ui/documents/DetailSplit.h"
#include "ui/documents/ResultsList.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMimeData>

namespace quorvel {
namespace {

using Documents = test::DocumentsTest;

constexpr auto dividerName = "Divider between documents and matches";

TEST_F(Documents, ADroppedFolderReplacesThePromptAndIsNeverMoved)
{
    write("papers/one.txt");
    write("papers/deeper/two.md");
    QMimeData files;
    files.setUrls({url("papers")});
    QMimeData text;
    text.setText("not a file");
    const QPoint place = the<DocumentsColumn>().mapTo(window, QPoint(200, 200));
    const Qt::DropActions offered = Qt::MoveAction | Qt::CopyAction;
    const auto enter = [&](const QMimeData& data) {
        // Shift asks for a move although a copy is also offered; the drop must answer with a copy,
        // or the source might take the files away.
        QDragEnterEvent event(place, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(window->windowHandle(), &event);
        return event.isAccepted();
    };
    const auto leave = [&] {
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(window->windowHandle(), &event);
    };

    EXPECT_FALSE(enter(text));
    leave();
    EXPECT_TRUE(enter(files));
    EXPECT_TRUE(shows("Drop to scan"));
    leave();
    EXPECT_TRUE(shows("Scan documents for your words"));

    enter(files);
    QDropEvent drop(place, offered, &files, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    settle();
    EXPECT_EQ(the<ResultsList>().rows().size(), 2);
    EXPECT_FALSE(shows("Choose Files…"));

    model->clear();
    EXPECT_TRUE(shows("Scan documents for your words"));
    EXPECT_TRUE(shows("Code & logs"));
}

TEST_F(Documents, ReturnChoosesFilesWhileThePromptShowsUnlessItIsTypedIntoText)
{
    press(Qt::Key_Return); // in the word editor
    QLineEdit field(window);
    field.show();
    field.setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(dialogs.fileChoosers, 0);

    field.clearFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(dialogs.fileChoosers, 1);

    dialogs.filesToChoose = {{write("one.txt")}};
    click("Choose Files…");
    settle();
    EXPECT_EQ(listed(), "one.txt");
    press(Qt::Key_Return);
    EXPECT_EQ(dialogs.fileChoosers, 2);
}

TEST_F(Documents, TheSplitKeepsBothViewsWithinLimitsWhateverIsStored)
{
    auto* top = new QWidget;
    auto* bottom = new QWidget;
    DetailSplit split(top, bottom, *settings);
    split.show();

    // The divider takes 9 pixels: half of 600 leaves 600 - 300 - 9 = 291. The top keeps at least
    // 120 and the bottom 150, so 0.9 stops at 441. A height of 250 can't hold both, and the
    // remaining 241 is shared as 120 and 121.
    const struct {
        int height;
        double fraction;
        int top;
        int bottom;
    } cases[] = {{600, 0.5, 300, 291}, {600, 0.9, 441, 150},   {600, 0.1, 120, 471},
                 {250, 0.9, 120, 121}, {600, 1e300, 441, 150}, {600, -3, 120, 471}};
    for (const auto& row : cases) {
        settings->set("detailSplit", row.fraction);
        split.resize(400, row.height);
        EXPECT_EQ(std::pair(top->height(), bottom->height()), std::pair(row.top, row.bottom)) << row.fraction;
        // The limit is applied to the view only, so a taller window can honour the stored fraction
        // again.
        EXPECT_EQ(settings->value<double>("detailSplit"), row.fraction);
    }
}

TEST_F(Documents, TheDividerFollowsThePointerAndTheKeysAndIsRemembered)
{
    add({write("one.txt")});
    QWidget& divider = control(dividerName);
    const int height = the<DetailSplit>().height();
    const int half = divider.y();

    drag(divider, 40);
    // The press is at the middle of the divider, 4 pixels down, and its top goes to the pointer: 4
    // + 40 = 44.
    EXPECT_EQ(divider.y(), half + 44);
    drag(divider, -height);
    // A drag stores the place reached, the limit of 120, and not the one the pointer asked for.
    EXPECT_EQ(settings->value<double>("detailSplit"), 120.0 / height);

    divider.setFocus();
    press(Qt::Key_Down);
    const int chosen = divider.y();
    EXPECT_GT(chosen, 120);

    openWindow();
    EXPECT_EQ(control(dividerName).y(), chosen);
    QTest::mouseDClick(&control(dividerName), Qt::LeftButton);
    EXPECT_EQ(control(dividerName).y(), half);
}

TEST_F(Documents, TabReachesEveryControlInReadingOrderAndScrollsToCardsNotYetMade)
{
    setWords("a, b, c, d, e, f");
    // Nine matches for each word are more than four, so each card has a box and a grip to stop at.
    select("one.txt", QByteArray("a b c d e f\n").repeated(9));
    QStringList expected = {"Coverage",   "Matches", "Documents", dividerName, "Show in Folder", "Rectangle",
                            "Export PDF", "Print",   "Open",      "Matches",   "Matches"};
    for (const QString& word : model->terms())
        expected << "Matches of " + word << "Resize the list of matches";

    control("Document").setFocus();
    QStringList reached;
    while (reached.size() < expected.size()) {
        press(Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        reached.append(QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name));
        // A card out of view may not exist until the focus gets there, so each stop must also have
        // been scrolled into sight.
        EXPECT_FALSE(focused->visibleRegion().isEmpty()) << qPrintable(reached.last());
    }
    EXPECT_EQ(reached, expected);
}

} // namespace
} // namespace quorvel
