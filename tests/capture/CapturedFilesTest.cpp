/*
 * Saves captured pages under fixed titles and one fixed time, then checks the resulting paths and
 * contents. Each test points the data folder at a temporary one, so the files land there.
 */
#include "capture/CapturedFiles.h"

#include "platform/Error.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QDir>

namespace quorvel {
namespace {

const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));

class CapturedFile : public testing::Test {
protected:
    CapturedFile() { qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path())); }
    ~CapturedFile() override { qunsetenv("XDG_DATA_HOME"); }

    test::TemporaryFolder m_data;
};

TEST_F(CapturedFile, IsNamedAfterTheTitleAsFarAsTheFileSystemAllows)
{
    // A letter and its combining accent are two code units but one character; a cut at 80
    // characters must keep them together.
    const QString accented = "e\u0301";
    // Twelve of these take 216 bytes, or 240 with the time and extension. A thirteenth would make
    // 258, more than the 255 bytes Linux file systems commonly allow in a name.
    const QString family = "👨‍👩‍👧"; // one character of 18 bytes
    const struct {
        QString title;
        QString name;
    } cases[] = {
        {" A/B:C\\D? ", "A-B-C-D?"},
        {QString("a\nb\tc") + QChar(0) + "d", "a-b-c-d"},
        {" \n", "example.com"},
        {QString(79, 'x') + accented + "more", QString(79, 'x') + accented},
        {family.repeated(80), family.repeated(12)},
    };
    // Separators and control characters become hyphens, outer spaces go, and a blank title gives
    // way to the host.
    for (const auto& [title, name] : cases) {
        const QString pageName = CapturedFiles::pageName(title, QUrl("https://example.com/a"));
        EXPECT_EQ(CapturedFiles::save("PDF", pageName, "pdf", moment).toLocalFile(),
                  m_data.path("Quorvel/Captured Pages/" + name + " 2024-03-05 14.07.09.pdf"));
    }
}

TEST_F(CapturedFile, NeverReplacesAnother)
{
    for (const char* contents : {"first", "second", "third"})
        CapturedFiles::save(contents, "Notes", "txt", moment);

    const QDir folder(CapturedFiles::folder());
    // Hidden files count too, so a temporary file left behind would show up here.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden).size(), 3);
    EXPECT_EQ(test::contentsOf(folder.filePath("Notes 2024-03-05 14.07.09.txt")), "first");
    EXPECT_EQ(test::contentsOf(folder.filePath("Notes 2024-03-05 14.07.09 2.txt")), "second");
    EXPECT_EQ(test::contentsOf(folder.filePath("Notes 2024-03-05 14.07.09 3.txt")), "third");
}

TEST_F(CapturedFile, FailsWhenTheFolderCannotBeMade)
{
    // A plain file now has the name that the parent folder needs, so creating the folder fails.
    m_data.write("Quorvel", "a file in the way");
    EXPECT_THROW(CapturedFiles::save("text", "Notes", "txt"), Error);
}

} // namespace
} // namespace quorvel
