// The rules of the matching script, through the real engine.

#include "engine/CoreEngine.h"

#include "support/Testing.h"

#include <QColor>

namespace quorvel::test {
namespace {

constexpr MatchOptions usual;
constexpr MatchOptions withCase{.caseSensitive = true};
constexpr MatchOptions withAccents{.ignoreDiacritics = false};
constexpr MatchOptions anywhere{.wholeWord = false};
constexpr MatchOptions anywhereWithAccents{.wholeWord = false, .ignoreDiacritics = false};

class Matching : public testing::Test {
protected:
    ScanResult scan(const QString& text, const QStringList& terms, MatchOptions options = usual)
    {
        return m_engine.scan(text.toUtf8(), terms, options).result().value();
    }

    QList<qint64> counts(const QString& text, const QStringList& terms, MatchOptions options = usual)
    {
        QList<qint64> all;
        for (const TermResult& term : scan(text, terms, options).terms)
            all.append(term.count);
        return all;
    }

    /// Each line's pieces as "term:start-end", with "+" for a continued one and "?" for one only counted.
    QStringList pieces(const QStringList& lines, const QStringList& terms, const QList<bool>& joins = {})
    {
        QStringList described;
        for (const auto& line :
             m_engine.matchLines(lines, terms, usual, joins, CoreEngine::CountOnly::included).result()) {
            QStringList words;
            for (const LineMatch& match : line) {
                words << QString("%1:%2-%3").arg(match.term).arg(match.range.start).arg(match.range.end)
                        + (match.continued ? "+" : "") + (match.countOnly ? "?" : "");
            }
            described << words.join(' ');
        }
        return described;
    }

    CoreEngine m_engine;
};

} // namespace

TEST_F(Matching, ParsesTheWordList)
{
    const std::pair<QString, QStringList> cases[] = {
        {"a, b\nc\r\n,, \u200B,d\u2028e", {"a", "b", "c", "d", "e"}},
        {"  visa \t\u00A0 sponsorship ", {"visa sponsorship"}},
        {"a, A, a, \"a\"", {"a", "A"}},
        {"\"Smith, John\", “ Doe, Jane ”, x", {"Smith, John", "Doe, Jane", "x"}},
        {"\"left, open\nnext, line", {"left, open", "next", "line"}},
        {"say \"yes, no\" now, \"\"", {"say \"yes, no\" now"}},
        {"C++, .NET, a*b, (x), $1, __proto__, constructor",
         {"C++", ".NET", "a*b", "(x)", "$1", "__proto__", "constructor"}},
        {"", {}},
    };
    for (const auto& [input, terms] : cases)
        EXPECT_EQ(m_engine.parseTerms(input).result(), terms) << input.toStdString();
}

TEST_F(Matching, FindsWhatCountsAsTheSameText)
{
    struct Case {
        QString term;
        QString text;
        QStringList matches;
        MatchOptions options = usual;
    };
    const Case cases[] = {
        // Always the same
        {"café", "cafe\u0301 café", {"cafe\u0301", "café"}, withAccents},
        {"Việt", "Viê\u0323t Vie\u0302\u0323t", {"Viê\u0323t", "Vie\u0302\u0323t"}, withAccents},
        {"office", "oﬃce ｏｆｆｉｃｅ 𝐨𝐟𝐟𝐢𝐜𝐞", {"oﬃce", "ｏｆｆｉｃｅ", "𝐨𝐟𝐟𝐢𝐜𝐞"}, withCase},
        {"ﬁne", "fine", {"fine"}},
        {"文字", "⽂字", {"⽂字"}},
        {"سلام", "ﺳﻼﻡ", {"ﺳﻼﻡ"}},
        {"한국", "\u1112\u1161\u11AB\u1100\u116E\u11A8", {"\u1112\u1161\u11AB\u1100\u116E\u11A8"}},
        {"ガス", "ｶﾞｽ", {"ｶﾞｽ"}},
        {"don't", "don’t", {"don’t"}},
        {"e-mail", "e\u2010mail e\u2011mail e–mail", {"e\u2010mail", "e\u2011mail"}},
        {"word", "wo\u00ADrd w\u200Bo\uFEFFrd\u200B", {"wo\u00ADrd", "w\u200Bo\uFEFFrd"}},
        {"a*b", "aab a*b", {"a*b"}},
        // Case
        {"Straße", "STRASSE STRAẞE", {"STRASSE", "STRAẞE"}},
        {"οδος", "ΟΔΟΣ οδοσ", {"ΟΔΟΣ", "οδοσ"}},
        {"Go", "go Go", {"Go"}, withCase},
        {"sik", "sık", {}},
        // Accents
        {"cafe", "café cafe\u0301 CAFÉ", {"café", "cafe\u0301", "CAFÉ"}},
        {"cafe", "café cafe\u0301", {}, anywhereWithAccents},
        {"Lodz Soren Dang", "Łódź Søren Đặng", {"Łódź Søren Đặng"}, withCase},
        {"αθηνα еж", "Αθήνα ёж", {"Αθήνα ёж"}},
        {"שלום كتب", "שָׁלוֹם كَتَبَ", {"שָׁלוֹם كَتَبَ"}},
        {"कम", "काम कमी कम", {"कम"}, anywhere},
        {"ปา", "ป่า", {}},
        {"か", "が か\u3099", {}},
        {"=", "≠ =\u0338", {}},
        // White space and broken words
        {"a b", "a \r\n\t b a\u00A0b ab a´b", {"a \r\n\t b", "a\u00A0b"}},
        {"information",
         "infor-\nmation in- for\u2010 \r\nmation infor\u00AD\nmation",
         {"infor-\nmation", "in- for\u2010 \r\nmation", "infor\u00AD\nmation"}},
        {"information", "infor-mation infor-\nMation infor -\nmation", {}},
        {"well-known fact", "well-\nknown fa-\nct", {"well-\nknown fa-\nct"}},
        {"pre- and post-war", "pre- and post-\nwar", {"pre- and post-\nwar"}},
        {"3d", "3-\nd", {}},
        {"North-South",
         "North-\nSouth north- \r\nsouth North-South",
         {"North-\nSouth", "north- \r\nsouth", "North-South"}},
        {"NorthSouth", "North-\nSouth Northsouth", {"Northsouth"}},
        {"E-Mail COVID-19 3-d", "E-\nMail COVID\u2010\n19 3-\nd", {"E-\nMail COVID\u2010\n19 3-\nd"}},
        {"COVID19", "COVID-\n19", {}},
        {"COVID-19", "COVID-\n(19) COVID -\n19", {}},
        {"JavaScript", "Java\u00AD\nScript", {"Java\u00AD\nScript"}},
        // Whole characters
        {"f", "ﬁ", {}, anywhere},
        {"하", "한 \u1112\u1161\u11AB", {}, anywhere},
        {"👩", "👩‍💻 👩🏽 👩", {"👩"}},
        {"🇺🇸", "🇦🇺🇸🇪 🇺🇸", {"🇺🇸"}},
        // Whole words
        {"art", "start art_ art1 (art) éart", {"art"}},
        {"art", "start", {"art"}, anywhere},
        {"C++", "C++, ObjC++ C++20", {"C++", "C++"}},
        {".NET", "ASP.NET .NETwork", {".NET"}},
        {"Java", "Java™ JavaScript Java\u00ADScript Java²", {"Java", "Java"}},
        {"東京", "在東京都 x東京y", {"東京", "東京"}},
        {"Qt", "用Qt写 データーQtで ใช้Qtกับ", {"Qt", "Qt", "Qt"}},
        // An entry never overlaps itself
        {"aa", "aaaaa", {"aa", "aa"}, anywhere},
        {"a a", "ba a a", {"a a"}},
        // Awkward input
        {"__proto__", "__proto__", {"__proto__"}},
        {QString::fromUtf8("a\0b", 3), QString::fromUtf8("\0a\0b", 4), {QString::fromUtf8("a\0b", 3)}},
        {"\u200B", "a\u200Bb", {}},
        {"word", "", {}},
    };
    for (const Case& row : cases) {
        const TermResult result = scan(row.text, {row.term}, row.options).terms.at(0);
        QStringList matches;
        for (const Snippet& snippet : result.snippets)
            matches << snippet.match;
        EXPECT_EQ(matches, row.matches) << row.term.toStdString() << " in " << row.text.toStdString();
        EXPECT_EQ(result.count, row.matches.size());
    }
}

TEST_F(Matching, ALoneSurrogateIsACharacterOfItsOwn)
{
    const QString half = QString("😀").left(1);
    EXPECT_EQ(pieces({"😀" + half + "word"}, {half, "word"}), QStringList{"0:2-3 1:3-7"});
    EXPECT_EQ(m_engine.parseTerms("a," + half).result(), (QStringList{"a", half}));
}

TEST_F(Matching, CountsEveryEntryButPaintsOneOfThoseThatOverlap)
{
    const QStringList terms = {"data", "science", "data science", "Data Science", "science fair", "absent"};
    const ScanResult result = scan("data science fair, data", terms);
    EXPECT_EQ(counts("data science fair, data", terms), (QList<qint64>{2, 1, 1, 1, 1, 0}));
    EXPECT_EQ(result.matched, 5);
    EXPECT_EQ(result.total, 6);
    EXPECT_EQ(pieces({"data science fair, data"}, terms),
              QStringList{"2:0-12 3:0-12? 0:0-4? 4:5-17? 1:5-12? 0:19-23"});
}

TEST_F(Matching, MatchesRunOverJoinedLinesOnly)
{
    const QStringList lines = {"a big data", "science fair"};
    const QStringList terms = {"big data science", "data", "data science", "fair"};
    EXPECT_EQ(pieces(lines, terms, {true, true}), (QStringList{"2:6-10? 1:6-10? 0:2-10", "0:0-7+ 3:8-12"}));
    EXPECT_EQ(pieces(lines, terms), (QStringList{"1:6-10", "3:8-12"}));
    EXPECT_EQ(pieces({"in-", "", "for-", "mation"}, {"information"}, {true, true, true, false}),
              (QStringList{"0:0-3", "", "0:0-4+", "0:0-6+"}));
    EXPECT_EQ(pieces({"the North-", "South, COVID-", "19", "E-", "Mail"},
                     {"North-South", "COVID-19", "E-Mail"}, {true, true, false, true}),
              (QStringList{"0:4-10", "0:0-5+ 1:7-13", "1:0-2+", "2:0-2", "2:0-4+"}));
}

TEST_F(Matching, SnippetsAreCutBetweenWordsOrCharacters)
{
    const auto snippet = [&](const QString& text) { return scan(text, {"x"}).terms[0].snippets.at(0); };
    const QString word = "abcdefgh ";
    const QString accented = "字\u0301";

    EXPECT_EQ(snippet("\n one \n\t two X, three\n"), (Snippet{"one two ", "X", ", three"}));
    EXPECT_EQ(snippet(word.repeated(20) + "x " + word.repeated(20)),
              (Snippet{"…" + word.repeated(6), "x", ' ' + word.repeated(6).trimmed() + "…"}));
    EXPECT_EQ(snippet("far" + QString(5000, ' ') + "x" + QString(5000, '\n') + "away"),
              (Snippet{"far ", "x", " away"}));
    EXPECT_EQ(snippet(QString("😀").repeated(99) + ".x." + accented.repeated(99)),
              (Snippet{"…" + QString("😀").repeated(29) + '.', "x", '.' + accented.repeated(29) + "…"}));
}

TEST_F(Matching, CopesWithExtremes)
{
    constexpr qsizetype million = 1'000'000;
    EXPECT_EQ(counts(QString(million, 'a'), {"a", "aa", "aaa"}, anywhere),
              (QList<qint64>{million, million / 2, million / 3}));
    EXPECT_EQ(counts("a" + QString(million, ' ') + "b", {"a b"}), QList<qint64>{1});
    EXPECT_EQ(counts("a" + QString("\u0301\u0323").repeated(million / 4) + " b", {"a b"}), QList<qint64>{1});

    const QString longEntry = QString("ab ").repeated(33'000).trimmed();
    EXPECT_EQ(counts((longEntry + '\n').repeated(3), {longEntry, "ab"}), (QList<qint64>{3, 99'000}));

    QStringList many;
    for (int number = 0; number < 5000; ++number)
        many << "w" + QString::number(number) << QString(QChar(0x4E00 + number)) + QChar(0x7000 + number);
    EXPECT_EQ(counts(many.join(' '), many), QList<qint64>(many.size(), 1));
}

TEST_F(Matching, ThePaletteHoldsDistinctLightColours)
{
    const QStringList& palette = m_engine.palette();
    EXPECT_EQ(palette.first(), "#ffe14d");
    EXPECT_GE(QSet(palette.begin(), palette.end()).size(), 12);
    for (const QString& hex : palette)
        EXPECT_GT(qGray(QColor(hex).rgb()), 170) << hex.toStdString();
}

} // namespace quorvel::test
