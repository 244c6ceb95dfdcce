/*
 * Checks the excerpt that stands in for a text file too large to print in full, and the
 * highlighted copy made from such a file. The fixture supplies a real engine, so some tests place
 * matches across the end of a slice of CoreEngine::sliceBytes and compare the lines or positions
 * that come out.
 */
#include "copies/Excerpt.h"

#include "CopyFixture.h"

#include <QLocale>

namespace quorvel::HighlightedCopy {
namespace {

using testing::ElementsAre;

class ExcerptTest : public test::CopyFixture {
protected:
    Excerpt excerptOf(const QByteArray& text, const QStringList& terms = {"error"})
    {
        return excerpt(text, "server.log", {terms, {}, m_engine});
    }

    static QString header(const QString& extent)
    {
        return "server.log: " + extent + " lines with matches. The file is too large to print in full.\n\n";
    }
};

TEST_F(ExcerptTest, ListsEachLineWithMatchesOnceAndMarksTheGaps)
{
    // Two UTF-16 units to the character.
    const QString longest = "error " + QString("e\u0301").repeated(1994);
    // A gap mark stands for lines skipped before a match, also at the start, but not for those
    // after the last match. The longest line kept whole has 6 + 1994 = 2000 characters; the one
    // with the x is a character longer and is cut.
    const struct {
        QString text;
        int count;
        QString body;
    } cases[] = {
        {"a\nb\nerror 3\nerror 4 error\n\n\n\n\n\nerror 10", 3, "⋯\nerror 3\nerror 4 error\n⋯\nerror 10\n"},
        {"error\r\nfine\r\n", 1, "error\r\n"},
        {"fine\n", 0, "No lines contain your words.\n"},
        {"", 0, "No lines contain your words.\n"},
        {longest + "\n" + longest + "x", 2, longest + "\n" + longest + " …\n"},
    };
    for (const auto& [text, count, body] : cases)
        EXPECT_EQ(excerptOf(text.toUtf8()).text, header("only the " + QString::number(count)) + body);
}

TEST_F(ExcerptTest, StopsAtTwoThousandLines)
{
    // The comma in "2,000" depends on the default locale.
    QLocale::setDefault(QLocale::English);
    EXPECT_EQ(excerptOf(QByteArray("error\n").repeated(2001)).text,
              header("the first 2,000") + QString("error\n").repeated(2000));
}

TEST_F(ExcerptTest, NeighboursInTwoSlicesHaveNoGap)
{
    // The slice limit falls after the "err" of the first match, and its neighbour lies wholly
    // beyond it.
    const QByteArray text = QByteArray(CoreEngine::sliceBytes - 3, '\n') + "error 1\nerror 2\n";
    EXPECT_EQ(excerptOf(text).text, header("only the 2") + "⋯\nerror 1\nerror 2\n");
}

TEST_F(ExcerptTest, APhraseOverTheEndOfASliceIsListedAndPainted)
{
    const qsizetype start = CoreEngine::sliceBytes - 3;
    // The first character takes three bytes and one UTF-16 unit, and is no byte-order mark here.
    const QByteArray text = "\uFEFF" + QByteArray(start - 3, '\n') + "disk\nfull\nfull\n";
    // The phrase begins three bytes before the slice limit. Just the line it begins on is listed.
    EXPECT_EQ(excerptOf(text, {"disk full"}).text, header("only the 1") + "⋯\ndisk\n");
    // Positions count UTF-16 units. The first character is one unit for three bytes, so "disk", at
    // byte start, is at start - 2, and the phrase of 9 units ends at start + 7. The "full" inside
    // the phrase is no match of its own.
    EXPECT_THAT((WordSearch{{"disk full", "full"}, {}, m_engine}.matchesIn(text)),
                ElementsAre(TextMatch{0, start - 2, start + 7}, TextMatch{1, start + 8, start + 12}));
}

TEST_F(ExcerptTest, ALargeLogsCopyPaintsTheFilesMatchesAndNotTheHeaders)
{
    // The é takes two bytes and one UTF-16 unit, so the two kinds of position differ from the
    // first match on. The last "full" is not painted, as its line is not in the excerpt.
    const QByteArray log = "é error in two lines, disk\nfull again, error\n"
        + QByteArray("all is well\n").repeated(50'000) + "the disk\nfull\n";
    const auto request = requestFor("error.log", log, {"error", "lines", "disk full"});
    const QByteArray copy = copyOf(request);
    EXPECT_THAT(test::paintedTexts(copy), ElementsAre("error", "lines", "disk", "full", "error", "disk"));
    // There are five matches: error twice, lines once and the phrase twice. A phrase over two
    // lines is one match, though paintedTexts gives it as two stretches.
    EXPECT_EQ(test::stampsIn(copy).size(), countOf(request));
}

} // namespace
} // namespace quorvel::HighlightedCopy
