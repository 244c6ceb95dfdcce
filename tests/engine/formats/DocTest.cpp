/*
 * Checks the reading of Word documents by comparing short outlines of text, styles, lists and
 * tables. DocFixture or compoundFile makes the bytes, Doc::read takes them in, and outlineOf()
 * turns the result into one string, or a read error into its message. The same comparison
 * therefore serves for good and for broken files, and the damage test can run thousands of
 * variants without expecting a particular outcome.
 */
#include "engine/formats/Doc.h"

#include "../ReadFailure.h"
#include "DocFixtures.h"
#include "Outline.h"
#include "support/LittleEndian.h"
#include "support/Testing.h"

namespace quorvel::test {
namespace {

using Runs = QList<DocFixture::Run>;

QByteArray on(int code)
{
    return le16(code) + '\1';
}

QByteArray outlineOf(const QByteArray& document)
{
    return outcomeOf([&] { return outline(Doc::read(document), {.pointSize = 10}); });
}

DocFixture formatted()
{
    const QByteArray normal = le16(0);
    const QByteArray inTable = normal + on(0x2416);
    const QByteArray inList = normal + le16(0x460b) + le16(1);
    // Puts the length in front and fills up to an even size; the filler byte isn't part of the
    // length, so 3 bytes are stored as 6.
    const auto sized
        = [](const QByteArray& bytes) { return le16(bytes.size()) + bytes + zeros(bytes.size() % 2); };
    const QByteArray heading
        = le16(0) + le16(0x0001) + zeros(6) + zeros(4) + sized(le16(1) + on(0x2461)) + sized(on(0x0835));
    const QByteArray styles = sized(le16(2) + le16(10) + zeros(14)) + sized({}) + sized(heading);
    // One list with the id 77, which counts in small letters from 3 and puts a bracket after them:
    // hence c) and d). The table at place 74 ties the number 1 used by `inList` to that id.
    const QByteArray definitions = le16(1) + le32(77) + zeros(22) + le16(1) + le32(3) + '\4' + zeros(23)
        + le16(2) + le16(0) + le16(')');
    // A has no mark of its own and so belongs to B's paragraph, which has style 1, centred and
    // bold. In B, 0x81 turns the style's bold around, 40 half points make 20, and 0xff is red
    // because the low byte comes first.
    return {
        .stories = {{
            {"A"},
            {"B\r", le16(0x0835) + '\x81' + on(0x0836) + le16(0x4a43) + le16(40) + le16(0x6870) + le32(0xff),
             le16(1)},
            {"x\ry\r", {}, inList},
            {"a\ab\rc\a", {}, inTable},
            {"\a", {}, inTable + on(0x2417)},
            {"d\a", {}, inTable},
            {"after\r"},
        }},
        .tables = {{1, styles}, {73, definitions}, {74, le32(1) + le32(77) + zeros(16)}}};
}

} // namespace

TEST(Doc, ReadsWhatAReaderSeesWithWordsWholeAndApart)
{
    // Pieces of either width join within a word, and an optional hyphen (\x1f) vanishes. A field
    // shows what lies between its separator (\x14) and its end (\x15), or nothing if it has no
    // separator; one that never ends stops with its paragraph.
    const std::pair<Runs, QByteArray> cases[] = {
        {{{"caf"}, {"é Ω"}, {"me\x1fga\r"}}, "café Ωmega"},
        {{{"e\036mail\vleft\1right\fpage\r"}}, "e-mail\nleft right\npage"},
        {{{"\x13IF \x13REF\x14operand\x15"}, {"\x14result\x15\x13XE no\x15\r"}}, "result"},
        {{{"lost end\x13no\rgoes on\r"}}, "lost end\ngoes on"},
        {{{"joi"}, {"deleted\r", on(0x0800)}, {"hidden", on(0x083c)}, {"ned\r"}}, "joined"},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(outlineOf(DocFixture{{body}}.bytes()), expected);

    // After the six separators: the even and odd header, the even and odd footer, and the next section's odd
    // header.
    QByteArray margins = zeros(7 * 4);
    // Ends are counted in characters: "off\r\r" ends at 5, "head\r\r" at 11, "foot\r\r" at 17. A
    // repeated number is an empty part.
    for (const int end : {5, 11, 11, 17, 17, 17, 17, 23})
        margins += le32(end);
    const DocFixture stories{{{{"word\2.\r"}},
                              {{"\2footnote\r"}},
                              {{"off\r\rhead\r\rfoot\r\rhead\r\r"}},
                              {},
                              {{"comment\r"}},
                              {{"endnote\r"}},
                              {{"boxed\r"}}},
                             {{11, margins}}};
    // The even header and the comment are left out, and the header that the next section repeats
    // appears once.
    EXPECT_EQ(outlineOf(stories.bytes()), "head\nword.\nboxed\nfootnote\nendnote\nfoot");
}

TEST(Doc, KeepsStylesListsAndTables)
{
    EXPECT_EQ(outlineOf(formatted().bytes()),
              "center <b>A</><i 20 #ff0000>B</>\n>1 c)\tx\n>1 d)\ty\n@1.0.0 a\n@1.0.1 b\n@1.0.1 c\n@1.1.0 "
              "d\nafter");
}

TEST(Doc, ReadsWord6InTheCodePageOfItsFontOrLanguage)
{
    constexpr int russian = 0x419;
    constexpr int textAt = 768;
    QByteArray main = (le16(0xa5dc) + le16(101) + zeros(2) + le16(russian) + zeros(16) + le32(textAt)
                       + zeros(24) + le32(5))
                          .leftJustified(textAt, '\0');
    // Filled up to 1024 so that the page of formatting added below becomes sector 2, the number
    // its table gives.
    main = (main + "\xe4\xe0\a\xe8\r").leftJustified(1024, '\0');
    // With no font given, the language decides: \xe4\xe0 and \xe8 are read as Cyrillic. The
    // stream's name is found in capitals too.
    EXPECT_EQ(outlineOf(compoundFile({{"WORDDOCUMENT", main}})), "да\nи");

    // A page of formatting gives the last word the second font, which is Central European.
    main += (le32(textAt + 3) + le32(textAt + 5) + '\5' + zeros(1) + "\3\x5d\1").leftJustified(511, '\0')
        + '\1';
    for (const auto& [place, table] :
         {std::pair{12, le32(textAt) + le32(textAt + 5) + le16(2)},
          {15, le16(16) + '\6' + zeros(6) + '\6' + zeros(3) + '\xee' + zeros(2)}}) {
        // The size of `main` is where the table is about to go, so the header must be filled in
        // before the table is added.
        main.replace(0x58 + place * 8, 8, le32(main.size()) + le32(table.size()));
        main += table;
    }
    EXPECT_EQ(outlineOf(compoundFile({{"WordDocument", main}})), "да\nč");
}

TEST(Doc, SurvivesDamage)
{
    // The flag 0x100 marks the document as encrypted.
    EXPECT_EQ(outlineOf(DocFixture{.stories = {{{"scrambled\r"}}}, .flags = 0x100}.bytes()), unreadable);
    // A sound compound file, but with no stream of Word's in it.
    EXPECT_EQ(outlineOf(compoundFile({{"Workbook", "cells"}})), unreadable);

    // Zeros make chains and trees run in circles; ones make offsets and lengths huge.
    const QByteArray sound = formatted().bytes();
    for (qsizetype offset = 0; offset < sound.size(); offset += 4) {
        const QByteArrayView word(sound.data() + offset, 4);
        if (word == zeros(4))
            continue;
        // Each variant may give text or a failure; it has to come to an end, and the bound catches
        // text repeated by a chain that runs in a circle.
        for (const QByteArray& damaged : {sound.left(offset), QByteArray(sound).replace(offset, 4, zeros(4)),
                                          QByteArray(sound).replace(offset, 4, le32(0x7fffffff))})
            ASSERT_LT(outlineOf(damaged).size(), sound.size() * 8) << offset;
    }
}

} // namespace quorvel::test
