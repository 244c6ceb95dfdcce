/*
 * Searches a long UTF-8 text slice by slice and gives the matches as UTF-16 offsets into the
 * whole. The engine chooses the slice ends, each slice is decoded and searched alone, and its
 * matches are moved by the length of the slices before it. matchesTouching() relies on the
 * resulting order.
 */
#include "copies/WordSearch.h"

#include <QStringDecoder>

#include <algorithm>

namespace quorvel::HighlightedCopy {

namespace {

/// QString::fromUtf8 drops a leading U+FEFF, which would move every offset after it.
QString decodedExactly(QByteArrayView bytes)
{
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(bytes);
}

} // namespace

QList<TextMatch> WordSearch::matchesIn(const QByteArray& text) const
{
    QList<TextMatch> matches;
    qsizetype offset = 0;
    for (const QByteArrayView bytes : slicesOf(text)) {
        if (stop.stop_requested())
            break;
        const Slice slice = searchSlice(bytes);
        for (const TextMatch& match : slice.matches) {
            // The earlier match wins: after one at 4 to 10, a match at 6 to 12 is dropped, but one
            // at 10 to 12 stays.
            if (matches.isEmpty() || offset + match.start >= matches.last().end)
                matches.append({match.term, offset + match.start, offset + match.end});
        }
        // Counts UTF-16 units, not bytes: an é is two bytes but moves the offset by one.
        offset += slice.text.size();
    }
    return matches;
}

QList<QByteArrayView> WordSearch::slicesOf(const QByteArray& text) const
{
    QList<QByteArrayView> slices;
    qsizetype start = 0;
    for (const qsizetype end : engine.sliceEnds(text, terms, options, stop).result()) {
        slices.append(QByteArrayView(text).sliced(start, end - start));
        start = end;
    }
    return slices;
}

WordSearch::Slice WordSearch::searchSlice(QByteArrayView slice) const
{
    Slice found{decodedExactly(slice), {}};
    for (const LineMatch& match : engine.matchLines({found.text}, terms, options).result().value(0))
        found.matches.append({match.term, match.range.start, match.range.end});
    return found;
}

std::span<const TextMatch> matchesTouching(const QList<TextMatch>& matches, qsizetype start, qsizetype end)
{
    const TextMatch* const allEnd = matches.data() + matches.size();
    // Ordered matches without overlaps have rising ends too, so both searches can halve. Of 0–3,
    // 5–8 and 9–12, the range 3 to 9 touches only 5–8.
    const TextMatch* const first = std::partition_point(
        matches.data(), allEnd, [&](const TextMatch& match) { return match.end <= start; });
    const TextMatch* const last
        = std::partition_point(first, allEnd, [&](const TextMatch& match) { return match.start < end; });
    return {first, last};
}

} // namespace quorvel::HighlightedCopy
