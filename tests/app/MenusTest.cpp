/*
 * Drives the menus through a real window and checks what reaches the model, the text field and the
 * list of opened addresses. The fixture builds the window on the model its base provides, then
 * waits until the window is active, because shortcuts answer in an active window. Tests press keys
 * or trigger an action found by its text, then look at the outcome.
 */
#include "app/EditMenu.h"
#include "app/HelpCommands.h"
#include "model/ModelTest.h"
#include "support/OpenedUrls.h"
#include "ui/sidebar/WordListCommands.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QtTest/QTest>

namespace quorvel::test {
namespace {

class Menus : public ModelTest {
protected:
    Menus()
    {
        window.setCentralWidget(field);
        window.menuBar()->addMenu(new EditMenu(&window));
        window.menuBar()->addMenu(
            new WordListCommands("Lists", *model, WordListCommands::Keys::assigned, &window));
        addHelpCommands(*window.menuBar()->addMenu("Help"));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 60'000));
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }

    QAction& item(const QString& text) const
    {
        // Submenus are searched too. The raw action text is compared, in which a literal ampersand
        // is doubled: the list "R&D 3" is found as "R&&D 3".
        for (const QMenu* menu : window.findChildren<QMenu*>()) {
            for (QAction* action : menu->actions()) {
                if (action->text() == text)
                    return *action;
            }
        }
        throw Error("No menu has " + text);
    }

    QMainWindow window;
    // Belongs to the window once it is the central widget, so the fixture does not delete it.
    QLineEdit* field = new QLineEdit;
};

} // namespace

TEST_F(Menus, TheFirstNineListsHaveKeys)
{
    EXPECT_FALSE(item("Delete List…").isEnabled());
    // With the list that exists from the start these make ten, and the tenth gets no shortcut.
    for (int number = 2; number <= 10; ++number)
        model->newList("R&D " + QString::number(number), ScanModel::NewListWords::empty);
    EXPECT_TRUE(item("Delete List…").isEnabled());
    EXPECT_TRUE(item("R&&D 10").shortcut().isEmpty());

    // The second press finds the list already current and must leave its action checked, not
    // toggle it off.
    for (int time = 0; time < 2; ++time) {
        press(Qt::Key_3, Qt::ControlModifier);
        EXPECT_EQ(model->currentList().name, "R&D 3");
        EXPECT_TRUE(item("R&&D 3").isChecked());
    }

    std::optional<ScanModel::ListRequest> request;
    QObject::connect(&*model, &ScanModel::listRequested, [&](auto posted) { request = posted; });
    press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(request, ScanModel::ListRequest::newList);
}

TEST_F(Menus, EditingCommandsReachTheFieldThatHadTheKeyboard)
{
    field->setText("otter");
    window.menuBar()->setFocus();
    // Cut empties the field, two pastes give "otterotter", Undo goes back to "otter" and Redo
    // brings the second paste back.
    for (const char* command : {"Select All", "Cut", "Paste", "Paste", "Undo", "Redo"})
        item(command).trigger();
    EXPECT_EQ(field->text(), "otterotter");
}

TEST_F(Menus, HelpOpensTheWebSite)
{
    OpenedUrls opened;
    press(Qt::Key_F1);
    item("Scan Résumés for Keywords").trigger();
    item("Contact Support…").trigger();
    ASSERT_EQ(opened.urls.size(), 3);
    EXPECT_EQ(opened.urls[0].path(), "/support/");
    EXPECT_EQ(opened.urls[1].path(), "/resume-keyword-scanner/");
    EXPECT_EQ(opened.urls[2].scheme(), "mailto");
}

} // namespace quorvel::test
