// The matching script against a slow matcher that follows the rules word for word.

#include "engine/CoreEngine.h"

#include "support/Testing.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace quorvel::test {
namespace {

// Cuts the text once into visible characters, each with its folded form and its range in the
// original. matchesOf() folds a term by the same charactersOf(), tries it from each character on
// and leaves the comparison to ends(), which follows every way to go on. The options must be those
// given to the engine, or the results can't agree.
class SlowMatcher {
public:
    SlowMatcher(const QString& text, MatchOptions options)
        : m_options(options)
        , m_text(charactersOf(text))
    {
    }

    QList<LineMatch::Range> matchesOf(const QString& term) const
    {
        const QList<Character> entry = charactersOf(term.trimmed());
        QString wanted;
        for (const Character& character : entry)
            wanted += character.folded;
        // Leaves one space for each run of white space, which is what lets ends() treat a space in
        // `wanted` as a run of any length. A term of nothing but spaces becomes empty and matches
        // nowhere.
        wanted = wanted.simplified();

        QList<LineMatch::Range> matches;
        for (qsizetype first = 0; first < m_text.size() && !wanted.isEmpty(); ++first) {
            // value() gives a default Character outside the list, whose isWord is false, so both
            // edges of the text count as word boundaries.
            if (m_options.wholeWord && entry.first().isWord && m_text.value(first - 1).isWord)
                continue;
            for (const qsizetype end : ends(wanted, first)) {
                if (m_options.wholeWord && entry.last().isWord && m_text.value(end).isWord)
                    continue;
                matches.append({m_text[first].range.start, m_text[end - 1].range.end});
                // Goes on behind the match, so matches of one term never overlap: "aa" in "aaaa"
                // is found at 0 with end 2, `first` becomes 1 and the loop raises it to 2.
                first = end - 1;
                break;
            }
        }
        return matches;
    }

private:
    struct Character {
        QChar base;
        QString folded;
        LineMatch::Range range;
        bool isWord = false;
    };

    /// The visible characters.
    QList<Character> charactersOf(const QString& text) const
    {
        static const QRegularExpression accents("[\u0300-\u036F]");
        QList<Character> characters;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype start = 0, end = 0; (end = finder.toNextBoundary()) >= 0; start = end) {
            const QChar base = text[start];
            QString folded = text.sliced(start, end - start).normalized(QString::NormalizationForm_KD);
            if (m_options.ignoreDiacritics)
                folded.remove(accents);
            if (!m_options.caseSensitive)
                folded = folded.toUpper();
            if (base.isSpace())
                folded = " ";
            // Han characters count as no part of a word, so a whole-word match may stand right
            // beside one.
            const bool isWord = base.isLetterOrNumber() && base.script() != QChar::Script_Han;
            // A zero-width space is dropped, which makes its neighbours adjacent; the ranges still
            // refer to the full text, so a match across it includes it.
            if (base != u'\u200B')
                characters.append({base, folded.replace(u'\u2010', u'-'), {start, end}, isWord});
        }
        return characters;
    }

    qsizetype afterSpaces(qsizetype index) const
    {
        while (m_text.value(index).folded == " ")
            ++index;
        return index;
    }

    /// Every character index at which `wanted` can end when it begins at `index`.
    QList<qsizetype> ends(QStringView wanted, qsizetype index, bool isFirst = true) const
    {
        if (wanted.isEmpty())
            return {index};
        if (index == m_text.size())
            return {};

        const QString& folded = m_text[index].folded;
        QList<qsizetype> found;
        // The folded character must fit as a whole, so a wanted "S" doesn't match half of an ß
        // folded to "SS".
        if (wanted.startsWith(folded))
            found
                += ends(wanted.sliced(folded.size()), folded == " " ? afterSpaces(index) : index + 1, false);

        const qsizetype resumption = afterSpaces(index + 1);
        const QChar before = m_text.value(index - 1).base;
        const QChar after = m_text.value(resumption).base;
        if (folded == "-" && (before.isLetter() || before.isDigit()) && resumption > index + 1
            && (after.isLetter() || after.isDigit())) {
            // The hyphen is kept and the white space behind it skipped, so "a-a" is found in
            // "a-\na". A hyphen that ends the term is left to the plain comparison above, so the
            // match doesn't take in the spaces.
            if (wanted.size() > 1 && wanted.startsWith('-'))
                found += ends(wanted.sliced(1), resumption, false);
            // Here the hyphen only divides a word: for "SA" in "s-\na", S takes index 0, the
            // hyphen at 1 and the break at 2 are skipped, A takes 3 and the end is 4. A capital
            // after the break rules this out, and no match may begin on the skipped hyphen.
            if (!isFirst && before.isLetter() && after.isLower())
                found += ends(wanted, resumption, false);
        }
        return found;
    }

    // Must stay declared before m_text: the constructor fills that through charactersOf(), which
    // reads these options.
    MatchOptions m_options;
    QList<Character> m_text;
};

QString randomText(QRandomGenerator& random, int length)
{
    // Few letters and many word breaks, so that matches are frequent and overlap.
    static const QStringList pieces
        = {"a",       "a",      "a",      "a",  "s",   "s",  "s",   "A",       "ß",       "á",
           " ",       " ",      "\n",     "-",  "-\n", "- ", "-\n", "\u2010 ", "a\u0301", "â\u0323",
           "ạ\u0302", "\u200B", "\u00A0", "ｓ", "℠",   "m",  "字",  "1",       "."};
    QString text;
    while (length-- > 0)
        text += pieces[random.bounded(pieces.size())];
    return text;
}

} // namespace

TEST(RandomMatching, BothCallsAgreeWithTheSlowMatcher)
{
    CoreEngine engine;
    QRandomGenerator random(2024);
    qint64 matchesSeen = 0;

    for (int round = 0; round < 800; ++round) {
        // The three low bits of the round run through all eight combinations, 100 rounds each.
        const MatchOptions options{(round & 1) != 0, (round & 2) != 0, (round & 4) != 0};
        const QString text = randomText(random, 300);
        QStringList terms;
        while (terms.size() < 12)
            terms << randomText(random, random.bounded(1, 5)).remove(u'\u200B');
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << text.toStdString());

        const ScanResult result = engine.scan(text.toUtf8(), terms, options).result().value();
        const QStringList lines = text.split('\n');
        const LineMatches pieces = engine
                                       .matchLines(lines, terms, options, QList<bool>(lines.size(), true),
                                                   CoreEngine::CountOnly::included)
                                       .result();

        QList<QList<qsizetype>> starts(terms.size());
        // The 1 stands for the line break that split() removed. The step adds the length of the
        // line just done and moves `line` on in the same expression.
        for (qsizetype line = 0, offset = 0; line < lines.size(); offset += lines[line++].size() + 1) {
            for (const LineMatch& piece : pieces.at(line)) {
                // A match that runs over a line break comes as one piece per line, and just its
                // first piece tells where it starts.
                if (!piece.continued)
                    starts[piece.term] << offset + piece.range.start;
            }
        }

        const SlowMatcher slow(text, options);
        for (qsizetype term = 0; term < terms.size(); ++term) {
            QList<qsizetype> expectedStarts;
            QStringList expectedTexts;
            for (const auto [start, end] : slow.matchesOf(terms[term])) {
                expectedStarts << start;
                expectedTexts << text.sliced(start, end - start);
            }
            QStringList texts;
            for (const Snippet& snippet : result.terms[term].snippets)
                texts << snippet.match;

            ASSERT_EQ(texts, expectedTexts) << terms[term].toStdString();
            ASSERT_EQ(starts[term], expectedStarts) << terms[term].toStdString();
            ASSERT_EQ(result.terms[term].count, expectedTexts.size());
        }
        matchesSeen += result.total;
    }
    EXPECT_GT(matchesSeen, 20'000) << "the random texts no longer put the matcher to the test";
}

} // namespace quorvel::test
