#include "model/ModelTest.h"

#include <QFile>

#include <fstream>
#include <sys/stat.h>

namespace quorvel::test {
namespace {

using FolderExpansionTest = ModelTest;

TEST_F(FolderExpansionTest, AFolderGivesItsKnownDocumentsInFileManagerOrder)
{
    for (const char* name : {"a/file10.txt", "a/file2.txt", "a/File3.TXT", "B/Makefile", "c/Élan.md",
                             "c/f.md", "notes.txt/inner.md", "pods/z.md", ".hidden.txt", ".git/x.txt",
                             "node_modules/x.js", "Pods/y.md", "report.rtfd/TXT.rtf", "unknown.kind"})
        write(name);

    add({url("")});

    EXPECT_EQ(listed(), "file2.txt File3.TXT file10.txt Makefile Élan.md f.md inner.md z.md");
}

TEST_F(FolderExpansionTest, WhatIsGivenDirectlyMayBeAPackageOrOfAnUnknownKind)
{
    write("report.rtfd/TXT.rtf", R"({\rtf1 text})");

    add({url("report.rtfd/"), write("text.kind"), write("empty.kind", ""), write("binary.kind", {"a\0b", 3}),
         write(".hidden.txt"), write("50% #1?.txt"), url("missing.txt"), QUrl("https://example.com/a.txt")});

    EXPECT_EQ(listed(), ".hidden.txt 50% #1?.txt report.rtfd text.kind");
    EXPECT_EQ(model->file(url("50% #1?.txt"))->text, "text");
}

TEST_F(FolderExpansionTest, ABatchIsOrderedAsAWholeAndNothingIsListedTwice)
{
    add({write("b/3.txt")});
    write("a/1.txt");
    write("b/2.txt");

    add({url("b"), url("a/../b/./2.txt"), url("a"), url("a/1.txt")});

    EXPECT_EQ(listed(), "3.txt 1.txt 2.txt");
}

TEST_F(FolderExpansionTest, LoopsFifosAndNamesThatAreNotUtf8ArePassedOver)
{
    write("in/good.txt");
    ASSERT_TRUE(QFile::link(folder.path(), folder.path("in/loop")));
    ASSERT_TRUE(QFile::link("self.txt", folder.path("self.txt")));
    ASSERT_TRUE(QFile::link("in/good.txt", folder.path("link.txt")));
    ASSERT_EQ(mkfifo(qPrintable(folder.path("pipe.txt")), 0600), 0);
    const std::string latin1Name = folder.path().toStdString() + "/caf\xE9.txt";
    std::ofstream(latin1Name) << "text";

    add({url(""), url("pipe.txt")});

    EXPECT_EQ(listed(), "good.txt link.txt");
    std::remove(latin1Name.c_str());
}

} // namespace
} // namespace quorvel::test
