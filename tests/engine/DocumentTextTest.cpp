#include "engine/DocumentText.h"

#include "ReadFailure.h"
#include "engine/FileKinds.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"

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

TEST(DocumentText, SaysWhyAFileIsNotRead)
{
    const TemporaryFolder folder;
    EXPECT_EQ(textOf(folder.write("empty.txt", "")), "");
    EXPECT_EQ(textOf(folder.write("photo.jpg", {"a\0b", 3})), unsupported);
    EXPECT_EQ(textOf(folder.path("missing.txt")), unreadable);

    const QString huge = folder.write("huge.log", "");
    ASSERT_TRUE(QFile::resize(huge, DocumentText::maxTextBytes + 1));
    EXPECT_EQ(textOf(huge), tooLarge);
}

TEST(DocumentText, ReadsOnlyRegularFilesAndLinksToThem)
{
    const TemporaryFolder folder;
    for (const char* name : {"pipe", "pipe.log"}) {
        ASSERT_EQ(mkfifo(qPrintable(folder.path(name)), 0600), 0);
        EXPECT_FALSE(DocumentText::fileLooksLikeText(folder.path(name)));
        EXPECT_EQ(textOf(folder.path(name)), unreadable) << name;
    }
    QFile::link("/dev/zero", folder.path("device.txt"));
    EXPECT_EQ(textOf(folder.path("device.txt")), unreadable);
    QFile::link(folder.write("real.txt", "words"), folder.path("link"));
    EXPECT_EQ(textOf(folder.path("link")), "words");
}

} // namespace quorvel::test
