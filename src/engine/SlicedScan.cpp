#include "engine/SlicedScan.h"

#include <algorithm>
#include <future>

namespace quorvel {
namespace {

/// How far to look on either side of a cut for a match that runs over it, beyond the longest word.
constexpr qsizetype seamMargin = 1024;
/// A text can be made of nothing but matches over line ends; then some cut has to be taken.
constexpr int mostCutsTried = 64;

/// Whether cutting at `cut` would change a count, as it does within a phrase or a hyphenated word.
bool cutsAMatch(CoreScript& script, QByteArrayView text, qsizetype cut, const QStringList& terms,
                MatchOptions options)
{
    qsizetype longest = 0;
    for (const QString& term : terms)
        longest = std::max(longest, term.size());
    const qsizetype reach = seamMargin + 4 * longest;
    const qsizetype start = std::max(cut - reach, qsizetype{0});
    const qsizetype end = std::min(cut + reach, text.size());

    const auto total = [&](qsizetype from, qsizetype to) {
        return script.scanWhole(text.sliced(from, to - from), terms, options).value_or(ScanResult()).total;
    };
    return total(start, end) > total(start, cut) + total(cut, end);
}

/// The first slice of the text, lengthened by a line at a time until its end cuts no match.
QByteArrayView firstSlice(CoreScript& script, QByteArrayView text, const QStringList& terms,
                          MatchOptions options)
{
    qsizetype cut = CoreEngine::sliceEnd(text, CoreEngine::sliceBytes);
    for (int tried = 0; tried < mostCutsTried && cut < text.size(); ++tried) {
        if (!cutsAMatch(script, text, cut, terms, options))
            break;
        cut = CoreEngine::sliceEnd(text, cut);
    }
    return text.first(cut);
}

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
    // One slice behind, which only makes the script give some snippets too many.
    QList<qint64> snippetsHeld;
    // Another thread reads each answer while the script scans the next slice. Leaving waits for it.
    std::future<bool> added;
    while (!text.isEmpty()) {
        if (stop.stop_requested())
            return std::nullopt;
        const QByteArrayView slice = firstSlice(script, text, terms, options);
        text = text.sliced(slice.size());

        ScriptAnswer answer = script.askToScan(slice, terms, options, snippetsHeld);
        if (added.valid() && !added.get())
            return std::nullopt;
        snippetsHeld = sums.snippetsHeld();
        added = std::async(std::launch::async, &Sums::add, &sums, std::move(answer));
    }
    if (added.valid() && !added.get())
        return std::nullopt;
    return sums.result();
}

} // namespace quorvel
