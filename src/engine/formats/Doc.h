#pragma once

#include "engine/RichText.h"

namespace quorvel::Doc {

/// Reads a binary document of Word 97 or later, or the text of one of Word 6 or 95 without its tables. Throws
/// ReadError.
RichText read(QByteArrayView document);

} // namespace quorvel::Doc
