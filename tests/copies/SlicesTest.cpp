#include "copies/Excerpt.h"

#include "CopyFixture.h"

namespace quorvel::HighlightedCopy {
namespace {

using testing::ElementsAre;

constexpr qsizetype least = CoreEngine::sliceBytes;
constexpr qsizetype most = CoreEngine::mostSliceBytes;

/// `unit` over and over, with `marker` at `at`, and more than a slice after it.
QByteArray textWith(const QByteArray& unit, const QByteArray& marker, qsizetype at)
{
    const QByteArray start = QByteArray(at % unit.size(), 'x') + unit.repeated(at / unit.size());
    return start + marker + unit.repeated(most / unit.size());
}

class SlicesTest : public test::CopyFixture {
protected:
    const QStringList m_terms = {"visa sponsorship", "North-South", "alpha"};
};

TEST_F(SlicesTest, NoCutLosesOrMakesAMatchInCountingOrInACopy)
{
    const struct {
        const char* layout;
        QByteArray text;
        qsizetype firstEnd;
        TextMatch match; ///< in UTF-16 units
    } cases[] = {
        // The first line feed after a slice's size is within the phrase; the next one is taken.
        {"lines", textWith("x\n", "visa\nsponsorship\n", least - 4), least + 13, {0, least - 4, least + 12}},
        {"spaces", textWith("x ", "visa sponsorship ", most - 5), most - 5, {0, most - 5, most + 11}},
        {"carriage returns",
         textWith("x\r", "visa\rsponsorship\r", most - 5),
         most - 5,
         {0, most - 5, most + 11}},
        // The hyphen is the last break before the hard limit.
        {"minified", textWith("\"x\",", "\"North-South\",", most - 7), most - 6, {1, most - 6, most + 5}},
        // Ideographs, three bytes and one unit each, are no word characters but no breaks either.
        {"ideographs",
         textWith("漢", "alpha", most - 2),
         most - 2,
         {2, (most - 2) / 3 + (most - 2) % 3, (most - 2) / 3 + (most - 2) % 3 + 5}},
        {"ideographs, nothing to keep", textWith("漢", "", most + 1), most - most % 3, {}},
    };
    for (const auto& [layout, text, firstEnd, match] : cases) {
        SCOPED_TRACE(layout);
        const QList<qsizetype> ends = m_engine.sliceEnds(text, m_terms, {}).result();
        ASSERT_GE(ends.size(), 2);
        EXPECT_EQ(ends.first(), firstEnd);
        EXPECT_EQ(ends.last(), text.size());
        const bool isFound = match.end > 0;
        EXPECT_EQ(m_engine.scan(text, m_terms, {}).result().value().total, isFound ? 1 : 0);

        const QList<TextMatch> painted = WordSearch{m_terms, {}, m_engine}.matchesIn(text);
        EXPECT_EQ(painted, isFound ? QList<TextMatch>{match} : QList<TextMatch>());
    }
}

TEST_F(SlicesTest, ALineLongerThanASliceIsListedWhereItsMatchIs)
{
    const QByteArray text = textWith("x ", "visa sponsorship ", most - 5);
    const Excerpt listed = excerpt(text, "long.log", {m_terms, {}, m_engine});
    const QString header
        = "long.log: only the 1 lines with matches. The file is too large to print in full.\n\n";
    EXPECT_EQ(listed.text, header + QString::fromUtf8(text.sliced(most - 5, 2000)) + " …\n");
    EXPECT_THAT(listed.matches, ElementsAre(TextMatch{0, header.size(), header.size() + 16}));

    const auto request = requestFor("long.log", text, m_terms);
    EXPECT_THAT(test::paintedTexts(copyOf(request)), ElementsAre("visa sponsorship"));
}

} // namespace
} // namespace quorvel::HighlightedCopy
