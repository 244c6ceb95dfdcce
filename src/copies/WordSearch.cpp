#include "copies/WordSearch.h"

#include <algorithm>

namespace quorvel::HighlightedCopy {

QList<TextMatch> WordSearch::matchesIn(QByteArrayView text) const
{
    QList<TextMatch> matches;
    qsizetype offset = 0;
    for (const QByteArrayView bytes : CoreEngine::slices(text, CoreEngine::sliceBytes)) {
        if (stop.stop_requested())
            break;
        const QString slice = QString::fromUtf8(bytes);
        for (const LineMatch& match : engine.matchLines({slice}, terms, options).result().value(0))
            matches.append({match.term, offset + match.range.start, offset + match.range.end});
        offset += slice.size();
    }
    return matches;
}

std::span<const TextMatch> matchesTouching(const QList<TextMatch>& matches, qsizetype start, qsizetype end)
{
    const TextMatch* const allEnd = matches.data() + matches.size();
    const TextMatch* const first = std::partition_point(
        matches.data(), allEnd, [&](const TextMatch& match) { return match.end <= start; });
    const TextMatch* const last
        = std::partition_point(first, allEnd, [&](const TextMatch& match) { return match.start < end; });
    return {first, last};
}

} // namespace quorvel::HighlightedCopy
