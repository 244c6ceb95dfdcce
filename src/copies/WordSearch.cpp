#include "copies/WordSearch.h"

#include <QStringDecoder>

#include <algorithm>

namespace quorvel::HighlightedCopy {

namespace {

/// How far beyond a slice to look for the end of a phrase or of a hyphenated word.
constexpr qsizetype lookAheadBytes = 64 * 1024;

/// QString::fromUtf8 drops a leading U+FEFF, which would move every offset after it.
QString decodedExactly(QByteArrayView bytes)
{
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(bytes);
}

} // namespace

QList<TextMatch> WordSearch::matchesIn(QByteArrayView text) const
{
    QList<TextMatch> matches;
    qsizetype offset = 0;
    for (const QByteArrayView bytes : CoreEngine::slices(text, CoreEngine::sliceBytes)) {
        if (stop.stop_requested())
            break;
        const Slice slice = searchSlice(bytes, text);
        for (const TextMatch& match : slice.matches) {
            if (matches.isEmpty() || offset + match.start >= matches.last().end)
                matches.append({match.term, offset + match.start, offset + match.end});
        }
        offset += slice.text.size();
    }
    return matches;
}

WordSearch::Slice WordSearch::searchSlice(QByteArrayView slice, QByteArrayView text) const
{
    const QByteArrayView rest(slice.end(), text.end());
    Slice found{decodedExactly(slice), {}};
    const QString searched
        = found.text + decodedExactly(rest.first(CoreEngine::sliceEnd(rest, lookAheadBytes)));
    for (const LineMatch& match : engine.matchLines({searched}, terms, options).result().value(0)) {
        if (match.range.start < found.text.size())
            found.matches.append({match.term, match.range.start, match.range.end});
    }
    return found;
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
