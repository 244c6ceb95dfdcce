/*
 * Drives the main window by the names of its controls and checks what it shows, which widget has
 * the keyboard and which width it takes. File reads can be held back and dialogs record what they
 * were asked, so passing states can be inspected without racing them. Finished work and new widths
 * may arrive after the call that causes them, hence the waiting before many checks. The last test
 * needs no window and works on plain rectangles.
 */
#include "platform/Wording.h"
#include "ui/WindowTest.h"

#include <QApplication>
#include <QDate>
#include <QSplitter>

namespace quorvel::test {
namespace {

class MainWindow : public WindowTest {
protected:
    bool reachesWidth(int width) const
    {
        return eventually([&] { return window->width() == width; });
    }
};

TEST_F(MainWindow, TheToolbarAddsExportsAndRemovesDocuments)
{
    EXPECT_FALSE(control("Export CSV").isEnabled());
    EXPECT_FALSE(control("Remove").isEnabled());
    EXPECT_FALSE(shows("Print Highlighted"));

    setWords("text");
    // Both reads stay pending until releaseAll, which keeps the reading line up long enough to be
    // compared with the highlighting line.
    reads.hold();
    dialogs.filesToChoose = {{write("a.txt"), write("b.txt")}};
    click("Add Files");
    EXPECT_TRUE(eventually([&] { return shows("Reading 2…"); }));
    EXPECT_TRUE(shows("2 documents"));

    // Seen as the copy is announced: a quick one may be done before the click returns.
    QStringList whilePreparing;
    // Names are taken only while preparingCopy is true, so a signal for the end of the copy can't
    // overwrite them.
    QObject::connect(&*model, &ScanModel::preparingCopyChanged, [&] {
        if (model->preparingCopy())
            whilePreparing = shownNames(*window);
    });
    model->setSelection(url("a.txt"));
    click("Print Highlighted");
    EXPECT_TRUE(whilePreparing.contains("Highlighting a.txt…"));
    // Both documents are still being read here, yet the copy takes over the status line.
    EXPECT_FALSE(whilePreparing.contains("Reading 2…"));
    reads.releaseAll();
    settle();
    ASSERT_TRUE(eventually([&] { return !dialogs.printJobs.isEmpty(); }));
    EXPECT_THAT(shownNames(*window).filter(QRegularExpression("^(Reading|Highlighting) ")),
                testing::IsEmpty());

    click("Export CSV");
    EXPECT_EQ(dialogs.savePanels.size(), 1);

    EXPECT_EQ(control("Remove").toolTip(),
              "Remove “a.txt” from the list (Del). The file itself isn’t touched.");
    click("Remove");
    EXPECT_EQ(listed(), "b.txt");
    EXPECT_TRUE(shows("1 document"));
}

TEST_F(MainWindow, TheStatusLineSaysOnceWhereUnreadableSettingsAreKept)
{
    parts.reset();
    configuration.write("settings.json", R"({"wordLists": {"data": 1}})");
    relaunch();
    openWindow();
    const QString notice = "Some settings couldn’t be read. The file is kept as “settings (unreadable "
        + QDate::currentDate().toString(Qt::ISODate) + ").json”.";
    EXPECT_TRUE(shows(notice));
    // It comes before the work under way.
    reads.hold();
    model->add({write("a.txt")});
    ASSERT_TRUE(eventually([&] { return model->readingCount() == 1; }));
    EXPECT_TRUE(shows(notice));
    reads.releaseAll();
    settle();

    // The second launch finds no unreadable settings any more, so the notice must not come back.
    parts.reset();
    relaunch();
    openWindow();
    EXPECT_FALSE(shows(notice));
}

TEST_F(MainWindow, EachLayoutGetsItsOwnWidthBack)
{
    const QWidget& sidebar = *window->findChild<QSplitter*>()->widget(0);
    EXPECT_EQ(sidebar.width(), 300);

    // Hiding the documents leaves the sidebar alone in the window, so it fills the 380 pixels;
    // showing them brings back 1240 with the sidebar at 300.
    click("Hide documents");
    EXPECT_TRUE(reachesWidth(380));
    EXPECT_EQ(sidebar.width(), 380);
    EXPECT_EQ(window->windowTitle(), "Quorvel");
    EXPECT_FALSE(shows("Add Files"));
    EXPECT_TRUE(shows("Appearance"));

    click("Show documents");
    EXPECT_TRUE(reachesWidth(1240));
    EXPECT_EQ(sidebar.width(), 300);
    EXPECT_EQ(window->windowTitle(), "My Words");

    // Neither a width on the way nor one that the new layout forces is remembered.
    for (const char* button : {"Hide documents", "Show documents", "Hide documents", "Show documents"})
        click(button);
    EXPECT_EQ(settings->value<double>("WordListOnlyWindowWidth"), 380);
    EXPECT_EQ(settings->value<double>("DocumentsPaneWindowWidth"), 1240);
}

TEST_F(MainWindow, AClosedWindowOpensAgainWithTheWidthOfItsNewLayout)
{
    click("Hide documents");
    ASSERT_TRUE(reachesWidth(380));
    // The selection brings the documents back while the window is closed, so the width must be
    // right as soon as it is shown, with no waiting. The 380 of the narrow layout must survive the
    // change.
    window->close();
    add({write("a.txt")});
    model->setSelection(url("a.txt"));
    QCoreApplication::processEvents();
    window->show();
    EXPECT_EQ(window->width(), 1240);
    EXPECT_EQ(settings->value<double>("WordListOnlyWindowWidth"), 380);

    click("Hide documents");
    EXPECT_TRUE(reachesWidth(380));
}

TEST_F(MainWindow, ASelectionOrARequestForFilesBringsTheDocumentsBack)
{
    add({write("a.txt")});
    model->setSelection(std::nullopt);
    settings->set("ShowsDocuments", false);
    // Stored widths that are too small are not taken as they are: 700 gives 960 for the documents,
    // and 319 further down gives 380 for the word list.
    settings->set("DocumentsPaneWindowWidth", 700.0);
    openWindow();
    EXPECT_EQ(window->width(), 380);

    model->setSelection(url("a.txt"));
    EXPECT_TRUE(reachesWidth(960));
    EXPECT_EQ(window->findChild<QSplitter*>()->widget(0)->width(), 300);

    settings->set("WordListOnlyWindowWidth", 319.0);
    click("Hide documents");
    EXPECT_TRUE(reachesWidth(380));
    model->setSelection(std::nullopt);
    EXPECT_TRUE(shows("Show documents"));

    // Asks again while the first file chooser is open; the count of 1 shows that the second
    // request opens no other.
    dialogs.whileOpen = [&] { window->addFiles(); };
    window->addFiles();
    EXPECT_TRUE(shows("Hide documents"));
    EXPECT_EQ(dialogs.fileChoosers, 1);
}

TEST_F(MainWindow, TheWordEditorHasTheKeyboardFromTheStart)
{
    QWidget frame;
    WindowParts framed(*model, *settings, dialogs);
    framed.content.setParent(&frame);
    frame.show();
    ASSERT_TRUE(eventually([&] { return frame.isActiveWindow(); }));
    EXPECT_EQ(nameOf(*frame.focusWidget()), "Words to find");
}

TEST_F(MainWindow, HidingTheDocumentsHandsTheirKeyboardToTheWordEditor)
{
    add({write("a.txt")});
    control("Documents").setFocus();
    click("Hide documents");
    EXPECT_EQ(nameOf(*window->focusWidget()), "Words to find");
}

TEST_F(MainWindow, TheAddressFieldLeavesTheExportKeysToTheMenu)
{
    bool exported = false;
    // Qt offers a key to the focused widget before it looks for shortcuts, so a text field could
    // take the keys and the action would never run.
    window->addAction("Export CSV…", Shortcuts::exportCSV, [&] { exported = true; });
    control("Web address").setFocus();
    QTest::keySequence(window->windowHandle(), Shortcuts::exportCSV);
    EXPECT_TRUE(exported);
}

TEST_F(MainWindow, TabReachesEveryControl)
{
    setWords("text");
    add({write("a.txt")});
    model->setSelection(url("a.txt"));
    click("Hide documents");
    click("Show documents");

    QStringList reached;
    const QWidget* const editor = QApplication::focusWidget();
    // One round ends at the widget it began with; the limit of 100 stops the loop should the focus
    // never get back there. Names are checked for blanks before controls outside the expected list
    // are dropped.
    do {
        press(Qt::Key_Tab);
        reached.append(nameOf(*QApplication::focusWidget()));
    } while (QApplication::focusWidget() != editor && reached.size() < 100);

    EXPECT_FALSE(reached.contains(""));
    const QStringList expected{"Whole words only",  "Match case",     "Ignore accents",       "Open",
                               "Print Highlighted", "Add Files",      "Export CSV",           "Remove",
                               "Appearance",        "Hide documents", "Word list · My Words", "Words",
                               "Edit words"};
    reached.removeIf([&](const QString& name) { return !expected.contains(name); });
    EXPECT_EQ(reached, expected);
}

TEST_F(MainWindow, AMissingEngineIsReportedAndEndsTheApplication)
{
    CoreEngine missing(folder.path("absent.js"));
    ScanModel modelWithoutEngine(missing, *settings, dialogs);
    const WindowParts broken(modelWithoutEngine, *settings, dialogs);
    // Returns only when something ends the event loop, here the alert whose one button is Quit.
    QApplication::exec();

    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts[0].message, "Engine missing");
    EXPECT_EQ(dialogs.alerts[0].informativeText, missing.loadError());
    EXPECT_EQ(dialogs.alerts[0].buttons, QStringList("Quit"));
}

TEST(DocumentsPane, AGrowingWindowMovesLeftOnlyAsFarAsItMust)
{
    const QRect room(100, 0, 1400, 900);
    // The room spans 100 to 1500. A left of 540 fits exactly, as 540 + 960 = 1500, and 541 moves
    // back to 540. A width of 1600 would need a left of -100, so the left edge of the room wins.
    const struct {
        int left, width, newLeft;
    } cases[] = {{200, 960, 200}, {540, 960, 540}, {541, 960, 540}, {1000, 1600, 100}};
    for (const auto& [left, width, newLeft] : cases)
        EXPECT_EQ(DocumentsPane::resized({left, 50, 380, 700}, width, room), QRect(newLeft, 50, width, 700));
}

} // namespace
} // namespace quorvel::test
