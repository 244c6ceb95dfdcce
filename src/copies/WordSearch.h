#pragma once

#include "engine/CoreEngine.h"

#include <span>

namespace quorvel::HighlightedCopy {

/// A match to paint. Offsets are UTF-16 units; `end` is not included.
struct TextMatch {
    int term = 0;
    qsizetype start = 0;
    qsizetype end = 0;

    bool operator==(const TextMatch&) const = default;
};

/// What to look for, and when to give up. A step of a copy that is asked to stop returns early, with a result
/// that is good only for throwing away.
struct WordSearch {
    QStringList terms;
    MatchOptions options;
    CoreEngine& engine;
    std::stop_token stop = {};

    /// The matches in a UTF-8 text, in order and never overlapping. The text is cut as it is for counting, so
    /// these are the very matches that were counted, less those that lie under another word's.
    QList<TextMatch> matchesIn(QByteArrayView text) const;
};

/// The stretch of ordered matches that reach into the range.
std::span<const TextMatch> matchesTouching(const QList<TextMatch>& matches, qsizetype start, qsizetype end);

} // namespace quorvel::HighlightedCopy
