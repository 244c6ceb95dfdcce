/*
 * Drives the word editor, its rows, the option switches, the colour chart and the list menu with
 * simulated input, then checks the model, the overlay and the texts a user would see or hear. Keys
 * go to whatever has the focus, so the order of key presses within a test matters. Answers for
 * dialogs are queued in `dialogs` before the action that opens them. Background work is awaited
 * with settle() or eventually() before its results are compared.
 */
#include "ui/WindowTest.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QListView>
#include <QPlainTextEdit>
#include <QToolTip>

namespace quorvel::test {
namespace {

using testing::ElementsAre;

class Sidebar : public WindowTest {
protected:
    QPlainTextEdit& editor() const { return *window->findChild<QPlainTextEdit*>(); }
    // Casting to a reference throws std::bad_cast if the control named "Words" is of another type,
    // so the test fails there instead of going on with a null pointer.
    QListView& rows() const { return dynamic_cast<QListView&>(control("Words")); }
    // In viewport coordinates, which is why tooltips and clicks are sent to the viewport and not
    // to the list itself.
    QRect rowFrame(int row) const { return rows().visualRect(rows().model()->index(row, 0)); }

    void type(const QString& text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        settle();
    }

    /// As a screen reader has them.
    QStringList rowTexts(QAccessible::Text kind) const
    {
        const QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&rows());
        QStringList texts;
        for (int row = 0; row < list->childCount(); ++row)
            texts.append(list->child(row)->text(kind));
        return texts;
    }

    // Sends the help event directly, so no hover delay is involved. The result is the text of the
    // tooltip now showing, or empty if there is none.
    QString toolTipAt(QPoint position) const
    {
        QHelpEvent event(QEvent::ToolTip, position, rows().mapToGlobal(position));
        QApplication::sendEvent(rows().viewport(), &event);
        return QToolTip::text();
    }

    // The button's name holds the current list's name, so it is read at the moment of the click
    // and still matches after a rename or a switch.
    QStringList chooseInListMenu(const QString& item)
    {
        return chooseInMenu(item, [&] { click("Word list · " + model->currentList().name); });
    }
};

TEST_F(Sidebar, TypedWordsGetRowsWithTheirTotals)
{
    EXPECT_TRUE(shows("WORDS TO FIND"));
    EXPECT_FALSE(shows("Words"));

    // The second word looks like markup and must come back literally, both as a row name and in
    // the tooltip.
    type("cat, <b>x");
    EXPECT_TRUE(shows("EDIT WORDS"));
    EXPECT_THAT(rowTexts(QAccessible::Name), ElementsAre("cat", "<b>x"));
    // Without documents there is no total at all, which differs from a total of 0.
    EXPECT_THAT(rowTexts(QAccessible::Description), ElementsAre("", ""));

    // "cat" occurs twice in a.txt and once in b.txt, which makes 3.
    add({write("a.txt", "cat cat"), write("b.txt", "a cat")});
    EXPECT_THAT(rowTexts(QAccessible::Description),
                ElementsAre("Matches in your documents: 3", "Matches in your documents: 0"));
    EXPECT_EQ(toolTipAt(rowFrame(1).center()), "Change the highlight color for “<b>x”");
    // Twelve pixels in from the right edge is over the count; the middle of the row belongs to the
    // colour.
    EXPECT_EQ(toolTipAt({rowFrame(0).right() - 12, rowFrame(0).center().y()}), "Matches in your documents");

    // The comma replaces the whole selection. A separator alone makes no word, so the first
    // heading returns.
    press(Qt::Key_A, Qt::ControlModifier);
    type(",");
    EXPECT_TRUE(shows("WORDS TO FIND"));
    EXPECT_FALSE(shows("Words"));
}

TEST_F(Sidebar, RowsShowTheirCountsOnScreenWhileTheOverlayIsOn)
{
    // A blank picture holds no words, so the count on screen is 0, yet it is a count and is shown
    // as such.
    parts->screen.picture = [](quint32) {
        QImage picture(100, 100, QImage::Format_RGB32);
        picture.fill(Qt::white);
        return picture;
    };
    type("cat");
    add({write("a.txt", "cat cat")});
    parts->screen.activate({.id = 1, .appName = "Editor", .frame = {0, 0, 100, 100}});
    parts->overlay.start();
    ASSERT_TRUE(eventually([&] { return !parts->overlay.termCounts().isEmpty(); }));
    EXPECT_EQ(toolTipAt({rowFrame(0).right() - 12, rowFrame(0).center().y()}), "Matches on screen in Editor");

    // A word that came after the window was last matched has no count yet.
    parts->screen.activateQuorvel();
    ASSERT_TRUE(eventually([&] { return !parts->overlay.panel().isVisible(); }));
    model->setTermsText("cat, dog");
    settle();
    EXPECT_THAT(
        rowTexts(QAccessible::Description),
        ElementsAre("Matches in your documents: 2, 0 on screen in Editor", "Matches in your documents: 0"));

    // No settle() follows: the part about the screen must be gone as soon as the overlay stops.
    parts->overlay.stop();
    EXPECT_EQ(rowTexts(QAccessible::Description).first(), "Matches in your documents: 2");
}

TEST_F(Sidebar, TheScreenSwitchShowsWhetherTheOverlayIsReallyOn)
{
    auto& toggle = dynamic_cast<QCheckBox&>(control("Highlight on Screen"));
    toggle.click();
    EXPECT_TRUE(parts->overlay.isOn());
    // Stopped behind the switch's back, the overlay must still uncheck it.
    parts->overlay.stop();
    EXPECT_FALSE(toggle.isChecked());

    parts->screen.available = false;
    toggle.click();
    EXPECT_EQ(dialogs.alerts.size(), 1);
    EXPECT_FALSE(toggle.isChecked());
}

TEST_F(Sidebar, TheEditorStaysInViewWhenPastedWordsPushItDown)
{
    QStringList words;
    for (int number = 0; number < 300; ++number)
        words.append(QString("word%1").arg(number));
    EXPECT_EQ(editor().height(), 130);

    QApplication::clipboard()->setText(words.join('\n'));
    press(Qt::Key_V, Qt::ControlModifier);
    settle();
    EXPECT_EQ(model->terms(), words);
    EXPECT_EQ(editor().height(), 220);
    // Maps the part into window coordinates and requires all of it, not just an edge, to lie
    // inside.
    const auto isInView = [&](const QWidget& widget, const QRect& part) {
        return window->rect().contains(part.translated(widget.mapTo(window, QPoint())));
    };
    // The list sits above the editor, so a y beyond the list's height shows that the editor was
    // really pushed down.
    EXPECT_TRUE(
        eventually([&] { return editor().y() > rows().height() && isInView(editor(), editor().rect()); }));

    // Backtab moves the focus from the editor to the rows, and End then goes to the last of the
    // 300, word299 in row 299.
    press(Qt::Key_Backtab);
    EXPECT_TRUE(isInView(rows(), rowFrame(0)));
    press(Qt::Key_End);
    EXPECT_TRUE(isInView(rows(), rowFrame(299)));
}

TEST_F(Sidebar, EachSwitchChangesItsOwnOptionAndFollowsTheModel)
{
    const std::pair<QString, bool MatchOptions::*> switches[] = {
        {"Whole words only", &MatchOptions::wholeWord},
        {"Match case", &MatchOptions::caseSensitive},
        {"Ignore accents", &MatchOptions::ignoreDiacritics},
    };
    for (const auto& [title, field] : switches) {
        MatchOptions expected;
        // Flips one field of the defaults. Comparing whole options afterwards also catches a
        // switch that touches a second field.
        expected.*field = !(expected.*field);
        click(title);
        EXPECT_EQ(model->options(), expected) << qPrintable(title);

        // Resets through the model, not the switch: this checks that the switch follows, and gives
        // the next round the defaults it starts from.
        model->setOptions({});
        EXPECT_EQ(control(title).property("checked"), MatchOptions().*field) << qPrintable(title);
    }
}

TEST_F(Sidebar, AWordsColourIsPickedWithTheMouseOrTheKeyboard)
{
    type("cat, dog");
    const auto openChart
        = [&] { QTest::mouseClick(rows().viewport(), Qt::LeftButton, {}, rowFrame(1).center()); };

    openChart();
    click("Mint");
    EXPECT_EQ(model->hex(1), "#5EE0D0");
    EXPECT_FALSE(model->hasCustomColor(0));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    openChart();
    click("Automatic");
    EXPECT_FALSE(model->hasCustomColor(1));

    // The chart opens on "Automatic", below the grid.
    for (const Qt::Key key : {Qt::Key_Backtab, Qt::Key_Home, Qt::Key_Space, Qt::Key_Up, Qt::Key_Up,
                              Qt::Key_Right, Qt::Key_Return})
        press(key);
    // Home went to row 0, Space opened its chart, the arrows moved from "Automatic" to a swatch,
    // and Return took it.
    EXPECT_EQ(model->hex(0), "#C3A6FF");

    // Moving to another swatch and leaving with Escape must keep the colour picked before.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Escape})
        press(key);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(model->hex(0), "#C3A6FF");
}

TEST_F(Sidebar, ListsAreMadeRenamedSwitchedAndDeletedFromTheMenu)
{
    type("cat");
    // Used up in order, one per prompt: the copy's name, its new name, then the new list's. In Qt,
    // "&" marks a mnemonic in menus and "[*]" a placeholder in window titles, so this name shows
    // whether both survive.
    dialogs.textsToType = {"Pets", "R&D [*]", "Empty"};

    // The entries are as they were before the choice took effect, so "My Words" is still the only
    // list and the ticked one.
    EXPECT_THAT(chooseInListMenu("Duplicate List…"),
                ElementsAre("✓ My Words", "New List…", "Duplicate List…", "Rename List…", "(Delete List…)"));
    EXPECT_EQ(dialogs.prompts.last().text, "My Words copy");
    EXPECT_EQ(editor().toPlainText(), "cat");

    chooseInListMenu("Rename List…");
    EXPECT_EQ(dialogs.prompts.last().text, "Pets");
    EXPECT_EQ(window->windowHandle()->title(), "R&D [*]");

    chooseInListMenu("New List…");
    EXPECT_EQ(editor().toPlainText(), "");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model->termsText(), "") << "undo must not bring in another list's words";

    chooseInListMenu("R&D [*]");
    EXPECT_EQ(editor().toPlainText(), "cat");

    dialogs.buttonsToPress = {"Delete List"};
    chooseInListMenu("Delete List…");
    EXPECT_EQ(dialogs.alerts.last().message, "Delete “R&D [*]”?");
    // Three lists existed by now, "My Words", "R&D [*]" and "Empty", so two remain.
    EXPECT_EQ(model->lists().size(), 2);
}

TEST_F(Sidebar, DecliningAListRequestChangesNothing)
{
    using enum ScanModel::ListRequest;
    model->postListRequest(deleteList);
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << "the only list cannot be deleted";

    // With a second list, deletion is possible and has to ask, unlike above.
    model->newList("Second", ScanModel::NewListWords::empty);
    const QList<WordList> before = model->lists();
    for (const auto request : {newList, duplicate, rename, deleteList})
        model->postListRequest(request);
    // One dialog for each of the four requests; nothing was queued to answer them.
    EXPECT_EQ(dialogs.prompts.size() + dialogs.alerts.size(), 4);
    EXPECT_EQ(model->lists(), before);
}

} // namespace
} // namespace quorvel::test
