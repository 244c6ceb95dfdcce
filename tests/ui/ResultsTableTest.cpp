/*
 * Tests the table of results against the model behind it: sorting, selection, keys, mouse, menus,
 * tool tips and what a screen reader is told. Four documents stand for a full, a partial and an
 * empty result and a failed read. Events are aimed at cells whose places come from the rows as
 * currently laid out, so places are worked out anew after the table changes. Rows may catch up
 * with the model a little later, which is why the cell lookup waits first.
 */
#include "ui/DocumentsTest.h"
#include "ui/documents/DocumentTexts.h"
#include "ui/documents/ResultsList.h"

#include <QAccessible>
#include <QScrollBar>
#include <QToolTip>

namespace quorvel {
namespace {

using test::eventually;

class Table : public test::DocumentsTest {
protected:
    Table()
    {
        setWords("red, <b>blue");
        // The names sort differently as numbers and as text, and <b> and <i> would vanish if they
        // were taken for markup.
        add({write("a10.txt", "red <b>blue"), write("a2.txt", "red red red"), write("broken.pdf"),
             write("<i>.md", "nothing")});
    }

    QString order() const
    {
        QStringList names;
        for (const QUrl& row : list().rows())
            names.append(row.fileName());
        return names.join(' ');
    }

    ResultsList& list() const { return the<ResultsList>(); }

    /// The cells of a document's row, once the table has caught up with the results.
    ColumnGrid cells(const QString& name) const
    {
        // Places would be wrong if taken while the rows still had the old order.
        EXPECT_TRUE(eventually([&] { return list().rows() == model->sortedFiles(); }));
        return ColumnGrid(list().rowRect(list().rows().indexOf(url(name))));
    }

    // Cells are given within the viewport, but clicks are sent to the window, so the place is
    // mapped.
    QPoint inWindow(const QRect& cell) const { return list().viewport()->mapTo(window, cell.center()); }
    void clickOn(const QRect& cell)
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow(cell));
    }

    QString toolTip(const QRect& cell) const
    {
        QWidget* viewport = list().viewport();
        // Sent straight to the viewport, so that no hovering time has to pass.
        QHelpEvent event(QEvent::ToolTip, cell.center(), viewport->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(viewport, &event);
        return QToolTip::text();
    }

    QStringList chooseFor(const QString& name, const QString& item)
    {
        const QPoint place = inWindow(cells(name).type);
        return test::chooseInMenu(
            item, [&] { QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, place); });
    }
};

TEST_F(Table, FollowsTheResultsAndSortsByTheTitleThatIsClicked)
{
    EXPECT_TRUE(eventually([&] { return order() == "a10.txt a2.txt <i>.md broken.pdf"; }));
    // A new title starts with the order useful for it: most matches first, names from the start,
    // fullest coverage first. A second click turns the whole list round, the failed document
    // included. Names count by number, so a2.txt comes before a10.txt.
    for (const auto& [title, expected] : {std::pair("Matches", "a2.txt a10.txt <i>.md broken.pdf"),
                                          std::pair("Matches", "broken.pdf <i>.md a10.txt a2.txt"),
                                          std::pair("Document", "<i>.md a2.txt a10.txt broken.pdf"),
                                          std::pair("Document", "broken.pdf a10.txt a2.txt <i>.md"),
                                          std::pair("Coverage", "a10.txt a2.txt <i>.md broken.pdf")}) {
        click(title);
        EXPECT_EQ(order(), expected) << title;
    }

    // The new words put another document on top without a click: the chosen order goes on holding.
    setWords("nothing");
    EXPECT_TRUE(eventually([&] { return order().startsWith("<i>.md"); }));
}

TEST_F(Table, AClickGivesItTheKeysWhichMoveOpenAndRemove)
{
    clickOn(cells("a2.txt").document);
    EXPECT_EQ(selected(), "a2.txt");
    // Up at the top and Down at the end stay put. Delete passes the selection to the next row, as
    // from a10.txt to a2.txt, or to the one above when the last row goes, as from broken.pdf to
    // <i>.md.
    for (const auto& [key, expected] :
         {std::pair(Qt::Key_Up, "a10.txt"), std::pair(Qt::Key_Up, "a10.txt"),
          std::pair(Qt::Key_End, "broken.pdf"), std::pair(Qt::Key_Down, "broken.pdf"),
          std::pair(Qt::Key_Delete, "<i>.md"), std::pair(Qt::Key_Home, "a10.txt"),
          std::pair(Qt::Key_Delete, "a2.txt")}) {
        press(key);
        EXPECT_EQ(selected(), expected);
    }
    press(Qt::Key_Return);
    EXPECT_EQ(opened.urls, QList{url("a2.txt")});

    // With nothing selected, Up starts at the last row and Down at the first, while Return and
    // Delete do nothing.
    for (const auto& [key, expected] : {std::pair(Qt::Key_Up, "<i>.md"), std::pair(Qt::Key_Down, "a2.txt"),
                                        std::pair(Qt::Key_Return, ""), std::pair(Qt::Key_Delete, "")}) {
        model->setSelection(std::nullopt);
        press(key);
        EXPECT_EQ(selected(), expected);
    }
    EXPECT_EQ(order(), "a2.txt <i>.md");
    EXPECT_EQ(opened.urls.size(), 1);
}

TEST_F(Table, ScrollsTheShortestWayToASelectionFromAnywhere)
{
    for (int number = 0; number < 60; ++number)
        write(QString("more/%1.txt").arg(number));
    add({url("more")});
    const QRect view = list().viewport()->rect();

    model->setSelection(url("more/40.txt"));
    // Coming from above, the row stops at the lower edge; the way back up to 5.txt ends at the
    // upper edge.
    EXPECT_TRUE(eventually([&] { return cells("more/40.txt").type.bottom() == view.bottom(); }));
    model->setSelection(url("more/5.txt"));
    EXPECT_TRUE(eventually([&] { return cells("more/5.txt").type.top() == view.top(); }));

    // Clicked while the list is scrolled, so finding the row must allow for the offset.
    clickOn(cells("more/7.txt").coverage);
    EXPECT_EQ(selected(), "7.txt");
}

TEST_F(Table, ThePointerOpensAndRemovesARow)
{
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, inWindow(cells("a2.txt").matches));
    EXPECT_EQ(opened.urls, QList{url("a2.txt")});

    // A press that is let go elsewhere removes nothing.
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, inWindow(cells("a10.txt").remove));
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, inWindow(cells("<i>.md").remove));
    clickOn(cells("broken.pdf").remove);
    EXPECT_EQ(order(), "a10.txt a2.txt <i>.md");
    // The double click selected this row, and removing another one leaves the selection alone.
    EXPECT_EQ(selected(), "a2.txt");

    // The second click lands on the row that has slid up in its place.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, inWindow(cells("a10.txt").remove));
    EXPECT_EQ(order(), "a2.txt <i>.md");
}

TEST_F(Table, TheContextMenuActsOnItsOwnRow)
{
    model->setSelection(url("a10.txt"));
    EXPECT_THAT(chooseFor("a2.txt", "Open"),
                testing::ElementsAre("Open", "Show in Folder", "Print Highlighted Copy…",
                                     "Export Highlighted PDF…", "Remove from List"));
    chooseFor("a2.txt", "Show in Folder");
    EXPECT_EQ(opened.urls, QList({url("a2.txt"), QUrl::fromLocalFile(folder.path() + '/')}));
    chooseFor("broken.pdf", "Remove from List");
    EXPECT_EQ(selected(), "a10.txt");

    chooseFor("a2.txt", "Print Highlighted Copy…");
    ASSERT_TRUE(eventually([&] { return !dialogs.printJobs.isEmpty(); }));
    EXPECT_EQ(dialogs.printJobs[0].title, "a2 (highlighted).pdf");

    // The menu key names no row. The document it removes is a2.txt, which was printed last, and
    // not a10.txt, which was selected before that.
    test::chooseInMenu("Remove from List", [&] {
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, {}, {});
        QCoreApplication::sendEvent(&list(), &menuKey);
    });
    EXPECT_EQ(order(), "a10.txt <i>.md");
}

TEST_F(Table, ToolTipsTellWhatIsMissingOrWrong)
{
    EXPECT_EQ(toolTip(cells("a10.txt").coverage), "Contains every word");
    EXPECT_EQ(toolTip(cells("<i>.md").coverage), "Missing: red, <b>blue");
    EXPECT_EQ(toolTip(cells("broken.pdf").coverage), "Couldn't read this file");
    EXPECT_EQ(toolTip(cells("<i>.md").remove), "Remove “<i>.md” from the list");
    // Without words there is nothing to cover, so no help is given.
    EXPECT_EQ(DocumentTexts::coverageHelp({.status = FileItem::Status::ready}, {}), "");
}

TEST_F(Table, AScreenReaderReadsAndWorksEveryRow)
{
    ASSERT_TRUE(eventually([&] { return order().startsWith("a10.txt a2.txt <i>.md"); }));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&list());
    ASSERT_EQ(table->childCount(), 4);
    EXPECT_EQ(table->child(3)->text(QAccessible::Name), "broken.pdf, PDF");
    EXPECT_EQ(table->child(3)->text(QAccessible::Description), "Couldn't read this file");

    QAccessibleInterface* row = table->child(1);
    EXPECT_EQ(row->text(QAccessible::Name), "a2.txt, Text, 1 of 2 words, 3 matches");
    EXPECT_FALSE(row->state().selected);
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    row->actionInterface()->doAction("Open");
    EXPECT_TRUE(row->state().selected);
    EXPECT_EQ(table->focusChild(), row);
    EXPECT_EQ(opened.urls, QList{url("a2.txt")});

    // A row object belongs to a document and not to a position: after sorting by matches the same
    // one is found at index 0.
    click("Matches");
    EXPECT_EQ(table->indexOfChild(row), 0);
    EXPECT_EQ(table->childAt(row->rect().center().x(), row->rect().center().y()), row);

    // The id is taken before the removal, as the row pointer may not be used afterwards; looking
    // it up then shows that the row object is gone.
    const QAccessible::Id id = QAccessible::uniqueId(row);
    EXPECT_EQ(row->child(0)->text(QAccessible::Name), "Remove a2.txt from the list");
    row->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(eventually([&] { return table->childCount() == 3; }));
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

TEST_F(Table, ARowThatAwaitsItsRecountShowsNoOldCountOverTheNewWords)
{
    const auto shown = [&] {
        const FileItem& file = *model->file(url("a2.txt"));
        return QStringList{DocumentTexts::coverage(file, model->terms()),
                           DocumentTexts::spokenRow(file, model->terms())};
    };
    QStringList whileRecounted;
    // Runs within setWords, when the words have changed but the recount is still to come, a moment
    // that a check after the call would miss.
    const auto once = QObject::connect(&*model, &ScanModel::termsChanged, [&] { whileRecounted = shown(); });
    setWords("red, <b>blue, green");
    QObject::disconnect(once);

    EXPECT_EQ(whileRecounted, QStringList({"Reading…", "a2.txt, Text"}));
    EXPECT_EQ(shown(), QStringList({"1/3", "a2.txt, Text, 1 of 3 words, 3 matches"}));
}

TEST(DocumentTexts, NamesTheKindOfAFile)
{
    // Only the last extension counts, in either case of letters: a.b.DOC is Word. Without one the
    // kind is empty.
    for (const auto& [name, kind] :
         {std::pair("Scan.PDF", "PDF"), std::pair("a.b.DOC", "Word"), std::pair("notes.markdown", "Markdown"),
          std::pair("data.tsv", "TSV"), std::pair("Makefile", "")})
        EXPECT_EQ(DocumentTexts::kind({.url = QUrl::fromLocalFile(name)}), kind);
    EXPECT_EQ(DocumentTexts::kind({.url = QUrl::fromLocalFile("a.pdf"), .usedOCR = true}), "PDF · OCR");
}

} // namespace
} // namespace quorvel
