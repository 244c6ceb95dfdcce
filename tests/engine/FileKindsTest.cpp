#include "engine/FileKinds.h"

#include "support/TemporaryFolder.h"
#include "support/Testing.h"

namespace quorvel::test {

using namespace DocumentText;

TEST(FileKinds, CodeIsKnownByExtensionRotationOrName)
{
    for (const char* name : {"app.log", "/a.b/Main.CPP", "app.log.12", "syslog.1", "notes.2024", "x.٣",
                             "Makefile", "/src/LICENSE", ".gitignore"})
        EXPECT_TRUE(isCode(name)) << name;
    for (const char* name : {"backup.tar.1", "README.md", "photo.jpg", "/a.log/notes", "log", "x.1a", ""})
        EXPECT_FALSE(isCode(name)) << name;
    EXPECT_EQ(extensionOf("/home/Letter.RTFD/"), "rtfd");
}

TEST(FileKinds, TellsTextFromBinary)
{
    const QByteArray notUtf8 = "\xe9 ";
    const std::pair<QByteArray, bool> cases[] = {
        {"", false},
        {{"\xff\xfe"
          "a\0",
          4},
         true},
        {{"a\0b\0", 4}, false},
        {"\1\2\3 valid", true},
        {"\1\2 cut in a character \xe2\x82", true},
        {notUtf8 + '\1' + QByteArray(97, 'a'), false},
        {notUtf8 + '\1' + QByteArray(98, 'a'), true},
        {notUtf8 + "\t\n\f\r\x1b\x7f", true},
    };
    for (const auto& [bytes, isText] : cases)
        EXPECT_EQ(looksLikeText(bytes), isText) << testing::PrintToString(bytes);

    const TemporaryFolder folder;
    EXPECT_TRUE(fileLooksLikeText(folder.write("late zero", QByteArray(8192, 'a') + '\0')));
    EXPECT_FALSE(fileLooksLikeText(folder.write("early zero", QByteArray(8191, 'a') + '\0')));
    EXPECT_FALSE(fileLooksLikeText(folder.path("missing")));
}

TEST(FileKinds, OnlyLongFilesWithoutALayoutAreLarge)
{
    const TemporaryFolder folder;
    const QByteArray limit(524288, 'a');
    EXPECT_FALSE(isLargeText(folder.write("at.txt", limit)));
    EXPECT_TRUE(isLargeText(folder.write("over.txt", limit + 'a')));
    EXPECT_FALSE(isLargeText(folder.write("report.PDF", limit + 'a')));
    EXPECT_FALSE(isLargeText(folder.path("missing.txt")));
}

} // namespace quorvel::test
