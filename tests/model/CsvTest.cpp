#include "model/ModelTest.h"

#include "support/PdfFixtures.h"

namespace quorvel::test {
namespace {

using CsvTest = ModelTest;

TEST_F(CsvTest, HasARowForEveryDocumentInTheOrderOfTheTable)
{
    model->setTermsText("alpha, bêta, \"c, d\"");
    add({write("locked.pdf", lockedPdf()), write("z.txt", "alpha alpha alpha")});
    reads.hold();
    QCoro::waitFor(model->add({write("slow.txt")}));

    EXPECT_EQ(model->csv().replace(folder.path().toUtf8(), "/Docs"),
              "\xEF\xBB\xBF"
              "File,Folder,Terms found,Total matches,Missing,alpha,bêta,\"c, d\"\r\n"
              "z.txt,/Docs,1/3,3,\"bêta; c, d\",3,0,0\r\n"
              "locked.pdf,/Docs,Password-protected,0,\r\n"
              "slow.txt,/Docs,reading,0,\r\n");
}

TEST_F(CsvTest, AnExportDuringARescanWaitsForTheCountsOfTheNewWords)
{
    setWords("alpha");
    add({write("a.txt", "alpha Beta beta"), write("b.txt", "beta")});
    dialogs.savePathsToChoose = {folder.path("words.csv"), folder.path("options.csv")};
    const auto written = [&](const QString& name) {
        return contentsOf(folder.path(name)).replace(folder.path().toUtf8(), "/Docs");
    };

    // The header names the new words at once; the rows get their counts one by one.
    const auto exportOnce = QObject::connect(&*model, &ScanModel::termsChanged, [&] { model->exportCSV(); });
    setWords("beta");
    QObject::disconnect(exportOnce);
    EXPECT_EQ(written("words.csv"),
              "\xEF\xBB\xBF"
              "File,Folder,Terms found,Total matches,Missing,beta\r\n"
              "a.txt,/Docs,1/1,2,,2\r\n"
              "b.txt,/Docs,1/1,1,,1\r\n");

    model->setOptions({.caseSensitive = true});
    model->exportCSV();
    settle();
    EXPECT_THAT(written("options.csv").toStdString(), testing::HasSubstr("a.txt,/Docs,1/1,1,,1\r\n"));
}

TEST_F(CsvTest, NamesAreQuotedAndNeverFormulas)
{
    setWords("=word");
    for (const auto& [name, field] : {std::pair{"a,b.txt", "\"a,b.txt\""},
                                      {"a\"b.txt", "\"a\"\"b.txt\""},
                                      {"a\nb.txt", "\"a\nb.txt\""},
                                      {"a=b.txt", "a=b.txt"},
                                      {"=SUM(1,2).txt", "\"'=SUM(1,2).txt\""},
                                      {"+1.txt", "'+1.txt"},
                                      {"-1.txt", "'-1.txt"},
                                      {"@a.txt", "'@a.txt"},
                                      {"\ta.txt", "'\ta.txt"},
                                      {"\ra.txt", "\"'\ra.txt\""}}) {
        add({write(name)});
        EXPECT_THAT(model->csv().toStdString(), testing::HasSubstr(std::string(",=word\r\n") + field + ",/"));
        model->clear();
    }
}

TEST_F(CsvTest, ExportWritesTheTableAsItIsWhenThePanelClosesOrSaysWhyNot)
{
    add({write("a.txt"), write("b.txt")});
    dialogs.savePathsToChoose = {folder.path("out.csv"), folder.path("no such folder/lost.csv")};
    dialogs.whileOpen = [&] { model->remove({url("a.txt")}); };

    model->exportCSV();
    EXPECT_EQ(dialogs.savePanels[0].suggestedName, "Quorvel results.csv");
    EXPECT_EQ(contentsOf(folder.path("out.csv")), model->csv());

    model->exportCSV();
    model->exportCSV(); // cancelled
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts[0].message, "Couldn't save lost.csv");
}

} // namespace
} // namespace quorvel::test
