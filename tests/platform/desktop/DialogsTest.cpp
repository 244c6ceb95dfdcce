/*
 * Drives real modal dialogs by way of a repeating timer, which hands the next queued step to
 * whichever dialog is then in front. Each test therefore has to fill `steps` before it calls
 * `dialogs`, since a call such as alert() gives its result only once a step has ended the dialog.
 * One step is used up for each dialog expected, in order of appearance, and the fixture's
 * destructor fails the test if any is left.
 */
#include "platform/desktop/Dialogs.h"

#include "platform/pdf/PdfDocument.h"
#include "support/PdfFixtures.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <QtTest/QTest>

namespace quorvel::test {
namespace {

class DialogsTest : public testing::Test {
protected:
    using Step = std::function<void(QDialog&)>;

    DialogsTest()
    {
        m_user.callOnTimeout([this] {
            // Null between dialogs, in which case the tick passes without using up a step.
            auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && !steps.isEmpty())
                steps.takeFirst()(*dialog);
        });
        m_user.start(10);
    }

    // A step left over means that a dialog the test counted on never came up.
    ~DialogsTest() override { EXPECT_TRUE(steps.isEmpty()); }

    static Step press(Qt::Key key)
    {
        // The key goes to the widget that has the focus, not to the dialog, so these steps rely on
        // where the dialog puts the focus when it opens.
        return [key](QDialog& dialog) { QTest::keyClick(dialog.focusWidget(), key); };
    }

    static Step enterName(const QString& name)
    {
        return [name](QDialog& dialog) {
            // This is the object name inside Qt's own file dialog; a native one would have no such
            // child.
            auto* const field = dialog.findChild<QLineEdit*>("fileNameEdit");
            field->setFocus();
            field->setText(name);
            QTest::keyClick(field, Qt::Key_Return);
        };
    }

    /// What the user does, each step in the dialog that is then in front.
    QList<Step> steps;
    Dialogs& dialogs = Dialogs::shared();
    const TemporaryFolder folder;

private:
    // Declared after `steps` and so destroyed before it: no tick can reach a list that is gone.
    QTimer m_user;
};

TEST_F(DialogsTest, ReturnChoosesTheFirstButtonAndEscapeOrClosingTheLast)
{
    const Alert alert = {"<b>name</b>.txt", "<img src=x>", {"Move", "Later", "Never"}};
    steps = {press(Qt::Key_Return), press(Qt::Key_Escape), [](QDialog& dialog) {
                 // QLabel's automatic format would render the tags in this alert as markup, so a
                 // label with any text has to be set to plain text.
                 for (const QLabel* label : dialog.findChildren<QLabel*>())
                     EXPECT_TRUE(label->text().isEmpty() || label->textFormat() == Qt::PlainText);
                 dialog.close();
             }};

    // Results count the buttons from 0: Return gives "Move", 0; Escape and closing the window both
    // give "Never", 2.
    EXPECT_EQ(dialogs.alert(alert), 0);
    EXPECT_EQ(dialogs.alert(alert), 2);
    EXPECT_EQ(dialogs.alert(alert), 2);
}

TEST_F(DialogsTest, TypingInAPromptReplacesItsText)
{
    const Prompt prompt = {{"Rename List", "", {"Rename", "Cancel"}}, "Name", "Old"};
    steps = {[](QDialog& dialog) { QTest::keyClicks(dialog.focusWidget(), " New"); }, press(Qt::Key_Return),
             press(Qt::Key_Escape)};

    // Not "Old New", so the old text was selected when the typing began; and the leading space is
    // kept.
    EXPECT_EQ(dialogs.prompt(prompt), " New");
    EXPECT_FALSE(dialogs.prompt(prompt));
}

TEST_F(DialogsTest, TheChooserTakesFilesAndFoldersTogetherButEntersATypedFolder)
{
    const QString file = folder.write("b.txt", "");
    folder.write("a/inner.txt", "");
    steps = {enterName(folder.path()), [](QDialog& dialog) {
                 auto* const view = dialog.findChild<QListView*>("listView");
                 // Qt's file model lists a folder in the background. Selecting before both rows,
                 // `a` and `b.txt`, are there would choose too little.
                 EXPECT_TRUE(eventually([&] { return view->model()->rowCount(view->rootIndex()) == 2; }));
                 view->setFocus();
                 view->selectAll();
                 dialog.accept();
             }};

    // The folder `a` comes back as itself; its `inner.txt` is not listed.
    EXPECT_THAT(
        dialogs.chooseFiles(),
        testing::UnorderedElementsAre(QUrl::fromLocalFile(folder.path("a")), QUrl::fromLocalFile(file)));
}

TEST_F(DialogsTest, TheSavePanelAddsTheExtensionAndAsksBeforeReplacingThatFile)
{
    const SavePanel panel = {"application/pdf", "report.final (highlighted).pdf", folder.path()};
    const QString taken = folder.write("v1.2.pdf", "");

    steps = {press(Qt::Key_Return)};
    EXPECT_EQ(dialogs.chooseSavePath(panel), folder.path(panel.suggestedName));

    // The ".2" doesn't count as an extension, so "v1.2" becomes "v1.2.pdf", which is taken. Escape
    // declines to replace it, and the panel then accepts another name.
    steps = {enterName("v1.2"), press(Qt::Key_Escape), enterName("other")};
    EXPECT_EQ(dialogs.chooseSavePath(panel), folder.path("other.pdf"));

    steps = {enterName("v1.2.pdf"), press(Qt::Key_Return)};
    EXPECT_EQ(dialogs.chooseSavePath(panel), taken);
}

TEST_F(DialogsTest, PrintingHonoursTheDialogAndReportsAFailure)
{
    // A path at which no server listens keeps the machine's own printers out of the test.
    qputenv("CUPS_SERVER", QFile::encodeName(folder.path("no server")));
    const QString path = folder.path("printed.pdf");
    const Step printToFileInReverse = [&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("filename")->setText(path);
        dialog.findChild<QAbstractButton*>("pagesRadioButton")->setChecked(true);
        dialog.findChild<QLineEdit*>("pagesLineEdit")->setText("1,3");
        dialog.findChild<QCheckBox*>("reverse")->setChecked(true);
        dialog.accept();
    };

    QString message;
    steps = {printToFileInReverse, [&](QDialog& alert) {
                 message = alert.accessibleName();
                 alert.close();
             }};
    dialogs.print("not a PDF", "Job");
    // Allows for print() returning before its dialogs are done. The second step is the alert about
    // the failure.
    ASSERT_TRUE(eventually([&] { return steps.isEmpty(); }));
    EXPECT_EQ(message, "Couldn't print Job");

    steps = {printToFileInReverse};
    dialogs.print(textPdf({"first", "second", "third", "fourth"}), "Job");
    ASSERT_TRUE(eventually([&] { return QFile::exists(path); }));
    const PdfDocument printed = PdfDocument::fromFile(path);
    // Pages 1 and 3 of four were asked for, in reverse, so the file has two pages and begins with
    // "third".
    EXPECT_EQ(printed.pageCount(), 2);
    EXPECT_EQ(printed.pageText(0).text.trimmed(), "third");
}

} // namespace
} // namespace quorvel::test
