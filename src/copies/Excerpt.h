#pragma once

#include "copies/WordSearch.h"

namespace quorvel::HighlightedCopy {

struct Excerpt {
    QString text;
    /// The file's own matches, moved to where they stand in `text`. Searching `text` instead would find words
    /// in its header, and miss a phrase that ends on a line that is not listed.
    QList<TextMatch> matches;
};

/// The lines of a large UTF-8 text on which matches start, under a header that names the file.
Excerpt excerpt(const QByteArray& text, const QString& name, const WordSearch& search);

} // namespace quorvel::HighlightedCopy
