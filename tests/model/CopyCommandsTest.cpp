#include "model/ModelTest.h"

#include "platform/pdf/PdfDocument.h"
#include "support/PdfFixtures.h"

namespace quorvel::test {
namespace {

bool hasRedMark(const QByteArray& pdf)
{
    const QImage page = PdfDocument::fromData(pdf).render(0, 1);
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qRed(page.pixel(x, y)) - qGreen(page.pixel(x, y)) > 80)
                return true;
        }
    }
    return false;
}

class CopyCommandsTest : public ModelTest {
protected:
    void select(const QString& name, const QByteArray& contents)
    {
        model->setTermsText("needle");
        add({write(name, contents)});
        model->setColor("#FF0000", 0);
        model->setSelection(url(name));
    }

    void waitForTheCopy()
    {
        ASSERT_TRUE(eventually([&] { return !model->preparingCopy(); }));
    }

    const QByteArray document = textPdf({"There is a needle somewhere in this line of ordinary text."});
};

TEST_F(CopyCommandsTest, WithoutASelectionTheyOnlyBeep)
{
    model->printHighlighted();
    model->exportHighlighted();

    EXPECT_EQ(dialogs.beeps, 2);
    EXPECT_TRUE(dialogs.savePanels.isEmpty());
    EXPECT_FALSE(model->preparingCopy());
}

TEST_F(CopyCommandsTest, ExportSavesTheDocumentAndColoursOfTheMomentItWasAskedFor)
{
    select("report.final.pdf", document);
    model->exportHighlighted(); // cancelled
    EXPECT_FALSE(model->preparingCopy());

    dialogs.savePathsToChoose = {folder.path("copy.pdf")};
    dialogs.whileOpen = [&] { model->clear(); };
    // Seen as it is announced: a quick copy may be done before exportHighlighted() returns.
    QList<std::optional<QString>> preparing;
    QObject::connect(&*model, &ScanModel::preparingCopyChanged, [&] {
        preparing.append(model->preparingCopy());
        if (model->preparingCopy())
            model->setColor("#00FF00", 0);
    });
    model->exportHighlighted();
    waitForTheCopy();
    EXPECT_THAT(preparing, testing::ElementsAre("report.final.pdf", std::nullopt));

    EXPECT_EQ(dialogs.savePanels[1].suggestedName, "report.final (highlighted).pdf");
    EXPECT_EQ(dialogs.savePanels[1].folder, folder.path());
    EXPECT_TRUE(hasRedMark(contentsOf(folder.path("copy.pdf"))));
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

TEST_F(CopyCommandsTest, PrintAndPreviewGetThePaintedCopy)
{
    select(".notes", "a needle");

    model->printHighlighted();
    waitForTheCopy();
    auto preview = model->previewCopy(url(".notes"), {});
    EXPECT_FALSE(model->preparingCopy());

    EXPECT_TRUE(hasRedMark(QCoro::waitFor(std::move(preview)).value()));
    ASSERT_EQ(dialogs.printJobs.size(), 1);
    EXPECT_EQ(dialogs.printJobs[0].title, ".notes (highlighted).pdf");
    EXPECT_TRUE(hasRedMark(dialogs.printJobs[0].pdf));
}

TEST_F(CopyCommandsTest, ACopyThatCannotBeMadeIsReportedAndReplacesNothing)
{
    select("locked.pdf", lockedPdf());
    dialogs.savePathsToChoose = {folder.write("copy.pdf", "precious")};

    model->exportHighlighted();
    waitForTheCopy();
    model->printHighlighted();
    waitForTheCopy();
    QString previewFailure;
    auto preview = model->previewCopy(url("locked.pdf"), {});
    preview.then([] {}, [&](const std::exception& error) { previewFailure = error.what(); });

    EXPECT_TRUE(eventually([&] { return previewFailure == "Password-protected"; }));
    ASSERT_EQ(dialogs.alerts.size(), 2);
    EXPECT_EQ(dialogs.alerts[1].message, "Couldn't make a highlighted copy of locked.pdf");
    EXPECT_EQ(dialogs.alerts[1].informativeText, "Password-protected");
    EXPECT_TRUE(dialogs.printJobs.isEmpty());
    EXPECT_EQ(contentsOf(folder.path("copy.pdf")), "precious");
}

TEST_F(CopyCommandsTest, ACopyThatCannotBeWrittenIsReported)
{
    select("a.pdf", document);
    dialogs.savePathsToChoose = {folder.path("no such folder/copy.pdf")};

    model->exportHighlighted();
    waitForTheCopy();

    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts[0].message, "Couldn't save copy.pdf");
    EXPECT_EQ(dialogs.alerts[0].informativeText, "Check that the folder can be written to.");
}

} // namespace
} // namespace quorvel::test
