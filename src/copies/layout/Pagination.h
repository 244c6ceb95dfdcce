#pragma once

#include "copies/Marks.h"
#include "engine/RichText.h"

namespace quorvel::HighlightedCopy {

/// Lays text out on the locale's paper, on any thread. `matches` are those of `text.string()`; they are
/// placed by the layout itself, so that no wrapped line and no page break can lose or invent one. Throws
/// PdfError.
Pages paginate(const RichText& text, const QList<TextMatch>& matches, std::stop_token stop = {});

} // namespace quorvel::HighlightedCopy
