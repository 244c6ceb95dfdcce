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

    /// A piece of a text and the matches in it.
    struct Slice {
        QString text;
        QList<TextMatch> matches;
    };

    /// The matches in a UTF-8 text, in order and never overlapping: those that were counted, less those that
    /// lie under another word's.
    QList<TextMatch> matchesIn(const QByteArray& text) const;
    /// A long UTF-8 text in the slices that its scan takes, which no match runs over.
    QList<QByteArrayView> slicesOf(const QByteArray& text) const;
    /// Searches one of those slices.
    Slice searchSlice(QByteArrayView slice) const;
};

/// The stretch of ordered matches that reach into the range.
std::span<const TextMatch> matchesTouching(const QList<TextMatch>& matches, qsizetype start, qsizetype end);

} // namespace quorvel::HighlightedCopy
