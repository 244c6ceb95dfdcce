#pragma once

#include "copies/Marks.h"

namespace quorvel::HighlightedCopy {

/// A PDF file's own pages. They are read as they are for counting: pages that are only a picture are
/// recognised, and a match may run from one page onto the next. Throws ReadError.
Pages pdfPages(const QString& path, const WordSearch& search);

/// Puts places on one upright picture into lines from the top down, and each line from left to right.
void sortIntoReadingOrder(std::span<Place> places);

} // namespace quorvel::HighlightedCopy
