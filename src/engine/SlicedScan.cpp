#include "engine/SlicedScan.h"

#include <algorithm>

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

} // namespace

std::optional<ScanResult> scanInSlices(CoreScript& script, QByteArrayView text, const QStringList& terms,
                                       MatchOptions options, const std::stop_token& stop)
{
    QList<TermResult> sums = TermResults::nothingFound(terms);
    QList<qint64> snippetsHeld(terms.size());
    while (!text.isEmpty()) {
        if (stop.stop_requested())
            return std::nullopt;
        const QByteArrayView slice = firstSlice(script, text, terms, options);
        text = text.sliced(slice.size());

        const std::optional<ScanResult> result = script.scanWhole(slice, terms, options, snippetsHeld);
        if (!result || result->terms.size() != terms.size())
            return std::nullopt;
        for (qsizetype index = 0; index < terms.size(); ++index) {
            TermResult& term = sums[index];
            term.count += result->terms[index].count;
            term.snippets
                += result->terms[index].snippets.mid(0, CoreEngine::maxSnippets - term.snippets.size());
            snippetsHeld[index] = term.snippets.size();
        }
    }

    ScanResult sum = {.terms = sums};
    for (const TermResult& term : sum.terms) {
        sum.matched += term.count > 0 ? 1 : 0;
        sum.total += term.count;
    }
    return sum;
}

} // namespace quorvel
