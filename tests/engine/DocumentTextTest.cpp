#include "engine/DocumentText.h"

#include "ReadFailure.h"
#include "engine/FileKinds.h"
#include "formats/DocFixtures.h"
#include "platform/WorkProgress.h"
#include "support/PdfFixtures.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"
#include "support/ZipFixtures.h"

#include <QFile>

#include <sys/stat.h>

namespace quorvel::test {
namespace {

QByteArray textOf(const QString& path)
{
    return outcomeOf([&] { return DocumentText::extract(path).text; });
}

} // namespace

TEST(DocumentText, ProseIsProportionalAndCodeMonospaced)
{
    using enum TextStyle::Pitch;
    const TemporaryFolder folder;
    for (const auto& [name, pitch] :
         {std::pair{"table.CSV", proportional}, {"main.rs", monospaced}, {"no extension", monospaced}}) {
        const QString path = folder.write(name, "a,b\r\n# c");
        const RichText text = DocumentText::richText(path);
        EXPECT_EQ(text.paragraphs.at(0).runs.at(0).style.pitch, pitch) << name;
        EXPECT_EQ(text.string(), "a,b\r\n# c");
        EXPECT_EQ(textOf(path), text.string());
    }
}

TEST(DocumentText, TheContentTellsTheFormatOfAMisnamedDocument)
{
    const QByteArray docx
        = zipArchive({{"word/document.xml", "<document><body><p><r><t>café</t></r></p></body></document>"}});
    const QByteArray rtf = R"({\rtf1 caf\'e9})";
    const QByteArray archive = "MIME-Version: 1.0\r\nContent-Type: multipart/related;\r\n "
                               "boundary=\"b\"\r\n\r\n--b\r\nContent-Type: image/png\r\n\r\nno\r\n"
                               "--b\r\nContent-Type: text/html\r\nContent-Transfer-Encoding: "
                               "quoted-printable\r\n\r\n<p id=3Dx>ca=\r\nf=C3=A9\r\n--b--";
    const TemporaryFolder folder;
    for (const QByteArray& content :
         {docx, rtf, archive, QByteArray("\n<HTML><b>café"), QByteArray("caf\xe9")}) {
        EXPECT_EQ(textOf(folder.write("letter.doc", content)), "café");
        EXPECT_EQ(textOf(folder.write("letter.htm", content)), "café");
    }
    folder.write("Letter.rtfd/TXT.rtf", rtf);
    EXPECT_EQ(textOf(folder.path("Letter.rtfd")), "café");
    EXPECT_EQ(textOf(folder.write("book.xlsm",
                                  zipArchive({{"xl/worksheets/s.xml", "<row><c><v>1</v></c></row>"}}))),
              "s\n1\n");
}

TEST(DocumentText, SaysWhyAFileIsNotRead)
{
    const TemporaryFolder folder;
    EXPECT_EQ(textOf(folder.write("empty.txt", "")), "");
    EXPECT_EQ(textOf(folder.write("photo.jpg", {"a\0b", 3})), unsupported);
    EXPECT_EQ(textOf(folder.path("missing.txt")), unreadable);
    for (const QString extension : {"docx", "odt", "rtf", "rtfd", "xlsx"}) {
        EXPECT_EQ(textOf(folder.write("empty." + extension, "")), unreadable);
        EXPECT_EQ(textOf(folder.write("wrong." + extension, "not a document")), unreadable);
    }
    EXPECT_EQ(textOf(folder.write("wrong.doc", "%PDF-1.7")), unreadable);

    const QString huge = folder.write("huge.log", "");
    ASSERT_TRUE(QFile::resize(huge, DocumentText::maxTextBytes + 1));
    EXPECT_EQ(textOf(huge), tooLarge);
}

TEST(DocumentText, ReadsOnlyRegularFilesAndLinksToThem)
{
    const TemporaryFolder folder;
    for (const char* name : {"pipe", "pipe.log", "pipe.docx", "pipe.xlsx", "pipe.html", "pipe.pdf"}) {
        ASSERT_EQ(mkfifo(qPrintable(folder.path(name)), 0600), 0);
        EXPECT_FALSE(DocumentText::fileLooksLikeText(folder.path(name)));
        EXPECT_EQ(textOf(folder.path(name)), unreadable) << name;
    }
    QFile::link("/dev/zero", folder.path("device.txt"));
    EXPECT_EQ(textOf(folder.path("device.txt")), unreadable);
    QFile::link(folder.write("real.txt", "words"), folder.path("link"));
    EXPECT_EQ(textOf(folder.path("link")), "words");
}

TEST(DocumentText, ALongReadingTellsAsItGoesThatItIsGettingOn)
{
    // Each is some 200,000 small steps, such as elements, tokens or rows, or 20,000 paragraphs of a .doc: ten
    // ticks' worth, of which half must come. Parsing alone would tick once or twice.
    constexpr qsizetype steps = 200'000;
    const QByteArray runs = QByteArray("<r><t>w </t></r>").repeated(steps / 2);
    const std::pair<const char*, QByteArray> cases[] = {
        {"page.html", QByteArray("<div>w").repeated(steps / 2)},
        {"page.pdf", textPdf({QString("w\n").repeated(steps / 4)})},
        {"letter.docx",
         zipArchive({{"word/document.xml", "<document><body><p>" + runs + "</p></body></document>"}})},
        {"letter.odt",
         zipArchive({{"content.xml",
                      "<document-content><body><text><p>" + QByteArray("<span>w </span>").repeated(steps)
                          + "</p></text></body></document-content>"}})},
        {"letter.rtf", "{\\rtf1 " + QByteArray("\\b w\\b0 ").repeated(steps / 2) + "}"},
        {"letter.doc", DocFixture{{{{QString("w\r").repeated(steps / 10)}}}}.bytes()},
        {"book.xlsx",
         zipArchive({{"xl/worksheets/s.xml",
                      "<worksheet><sheetData>" + QByteArray("<row><c><v>w</v></c></row>").repeated(steps)
                          + "</sheetData></worksheet>"}})},
    };
    std::atomic<int> ticks = 0;
    WorkProgress::setWatcher([&] { ++ticks; });
    const struct Unwatch {
        ~Unwatch() { WorkProgress::setWatcher({}); }
    } unwatch;

    const TemporaryFolder folder;
    for (const auto& [name, content] : cases) {
        ticks = 0;
        const QByteArray text = textOf(folder.write(name, content));
        EXPECT_TRUE(text.contains('w')) << name;
        EXPECT_GE(ticks, 5) << name;
    }
}

} // namespace quorvel::test
