#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quorvel {

/// One match in its context.
struct Snippet {
    QString before;
    QString match;
    QString after;

    bool operator==(const Snippet&) const = default;
};

/// What was found of one word. There may be fewer snippets than matches.
struct TermResult {
    QString term;
    qint64 count = 0;
    QList<Snippet> snippets;

    bool operator==(const TermResult&) const = default;
};

/// What was found in one document.
struct ScanResult {
    QList<TermResult> terms; ///< in the order of the word list
    qint64 matched = 0;      ///< words found at least once
    qint64 total = 0;        ///< all matches

    bool operator==(const ScanResult&) const = default;
};

} // namespace quorvel
