#include "engine/SlicedScan.h"

#include <algorithm>
#include <cctype>
#include <future>

namespace quorvel {
namespace {

/// How far to look on either side of a cut for a match that runs over it, beyond the longest word.
constexpr qsizetype seamMargin = 1024;
/// A text can be made of nothing but matches over its line ends or spaces; then some cut has to be taken.
constexpr int mostCutsTried = 64;

bool isContinuationByte(char byte)
{
    return (uchar(byte) & 0xc0) == 0x80;
}

bool isWhiteSpace(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\f' || byte == '\v';
}

/// Whether a cut just after `at` falls between two words, as after punctuation in minified data, or after an
/// ideographic space or mark in a script written without spaces.
bool breaksAfter(QByteArrayView text, qsizetype at)
{
    const uchar byte = text[at];
    if (byte < 0x80)
        return !std::isalnum(byte) && byte != '_';
    // U+3000 to U+303F.
    return at >= 2 && uchar(text[at - 2]) == 0xe3 && uchar(text[at - 1]) == 0x80;
}

/// The places where a slice from the start of a text may end, best first.
class Cuts {
public:
    explicit Cuts(QByteArrayView text)
        : m_text(text)
        , m_limit(std::min(text.size(), CoreEngine::mostSliceBytes))
        , m_kind(text.size() <= CoreEngine::sliceBytes ? Kind::end : Kind::lineFeed)
        , m_at(CoreEngine::sliceBytes)
    {
    }

    /// Zero when there are no more.
    qsizetype next()
    {
        switch (m_kind) {
        case Kind::lineFeed:
            if (const qsizetype found = m_text.first(m_limit).indexOf('\n', m_at); found >= 0)
                return m_at = found + 1;
            if (m_text.size() <= CoreEngine::mostSliceBytes)
                return then(Kind::end);
            return then(Kind::whiteSpace);
        case Kind::end:
            m_kind = Kind::none;
            return m_text.size();
        case Kind::whiteSpace:
            return before([&](qsizetype at) { return isWhiteSpace(m_text[at]); }, Kind::wordBreak);
        case Kind::wordBreak:
            return before([&](qsizetype at) { return breaksAfter(m_text, at); }, Kind::character);
        case Kind::character:
            // Between two characters: before a byte that does not continue one.
            return before([&](qsizetype at) { return !isContinuationByte(m_text[at + 1]); }, Kind::none);
        case Kind::none:
            return 0;
        }
        Q_UNREACHABLE();
    }

private:
    enum class Kind { lineFeed, end, whiteSpace, wordBreak, character, none };

    qsizetype then(Kind kind)
    {
        m_kind = kind;
        m_at = m_limit;
        return next();
    }

    /// The next cut just after a byte that `fits`, going back from the last one, and never short of a slice.
    template <typename Fits>
    qsizetype before(Fits fits, Kind otherwise)
    {
        while (--m_at >= CoreEngine::sliceBytes - 1) {
            if (fits(m_at))
                return m_at + 1;
        }
        return then(otherwise);
    }

    QByteArrayView m_text;
    qsizetype m_limit;
    Kind m_kind;
    qsizetype m_at;
};

/// Whether cutting at `cut` would change a count: within a phrase, a hyphenated word or any word, a match may
/// be lost, or a piece of a word taken for one.
bool cutsAMatch(CoreScript& script, QByteArrayView text, qsizetype cut, const QStringList& terms,
                MatchOptions options)
{
    if (cut == text.size() || terms.isEmpty())
        return false;
    qsizetype longest = 0;
    for (const QString& term : terms)
        longest = std::max(longest, term.size());
    const qsizetype reach = seamMargin + 4 * longest;
    qsizetype start = std::max(cut - reach, qsizetype{0});
    while (start > 0 && isContinuationByte(text[start]))
        --start;
    qsizetype end = std::min(cut + reach, text.size());
    while (end < text.size() && isContinuationByte(text[end]))
        ++end;

    const auto counts = [&](qsizetype from, qsizetype to) {
        return script.scanWhole(text.sliced(from, to - from), terms, options);
    };
    const std::optional<ScanResult> whole = counts(start, end);
    const std::optional<ScanResult> before = counts(start, cut);
    const std::optional<ScanResult> after = counts(cut, end);
    if (!whole || !before || !after || before->terms.size() != whole->terms.size()
        || after->terms.size() != whole->terms.size())
        return false;
    for (qsizetype index = 0; index < whole->terms.size(); ++index) {
        if (whole->terms[index].count != before->terms[index].count + after->terms[index].count)
            return true;
    }
    return false;
}

} // namespace

qsizetype firstSliceEnd(CoreScript& script, QByteArrayView text, const QStringList& terms,
                        MatchOptions options)
{
    Cuts cuts(text);
    const qsizetype best = cuts.next();
    qsizetype cut = best;
    for (int tried = 0; tried < mostCutsTried && cut > 0; ++tried, cut = cuts.next()) {
        if (!cutsAMatch(script, text, cut, terms, options))
            return cut;
    }
    return best;
}

namespace {

/// An answer with about a thousand snippets.
constexpr qsizetype longAnswerUnits = 256 * 1024;

/// What the slices so far came to.
class Sums {
public:
    explicit Sums(const QStringList& terms)
        : m_terms(TermResults::nothingFound(terms))
    {
    }

    /// False when the answer is not one for these words.
    bool add(const ScriptAnswer& answer)
    {
        const std::optional<ScanResult> slice = CoreScript::readScan(answer);
        if (!slice || slice->terms.size() != m_terms.size())
            return false;
        for (qsizetype index = 0; index < m_terms.size(); ++index) {
            TermResult& term = m_terms[index];
            term.count += slice->terms[index].count;
            term.snippets
                += slice->terms[index].snippets.mid(0, CoreEngine::maxSnippets - term.snippets.size());
        }
        return true;
    }

    QList<qint64> snippetsHeld() const
    {
        QList<qint64> held;
        for (const TermResult& term : m_terms)
            held.append(term.snippets.size());
        return held;
    }

    ScanResult result() const
    {
        ScanResult sum = {.terms = m_terms};
        for (const TermResult& term : m_terms) {
            sum.matched += term.count > 0 ? 1 : 0;
            sum.total += term.count;
        }
        return sum;
    }

private:
    QList<TermResult> m_terms;
};

} // namespace

std::optional<ScanResult> scanInSlices(CoreScript& script, QByteArrayView text, const QStringList& terms,
                                       MatchOptions options, const std::stop_token& stop)
{
    Sums sums(terms);
    // One slice behind, which only makes the script give some snippets too many...
    QList<qint64> snippetsHeld;
    // ...unless the last answer brought many: then the next slice waits to know of them, rather than make as
    // many again.
    bool isLong = false;
    // Another thread reads each answer while the script scans the next slice. Leaving waits for it.
    std::future<bool> added;
    while (!text.isEmpty()) {
        if (stop.stop_requested())
            return std::nullopt;
        const QByteArrayView slice = text.first(firstSliceEnd(script, text, terms, options));
        text = text.sliced(slice.size());

        if (isLong && !added.get())
            return std::nullopt;
        if (isLong)
            snippetsHeld = sums.snippetsHeld();
        ScriptAnswer answer = script.askToScan(slice, terms, options, snippetsHeld);
        if (added.valid() && !added.get())
            return std::nullopt;
        snippetsHeld = sums.snippetsHeld();
        isLong = answer.text().size() > longAnswerUnits;
        added = std::async(std::launch::async, &Sums::add, &sums, std::move(answer));
    }
    if (added.valid() && !added.get())
        return std::nullopt;
    return sums.result();
}

} // namespace quorvel
