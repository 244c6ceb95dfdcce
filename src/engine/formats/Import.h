#pragma once

#include "engine/RichText.h"

namespace quorvel {

/// What a document is taken for when its content shows no format.
enum class ImportFallback { none, plainText, html };

/// Reads a word-processor document or a web page. The content decides, since many a ".doc" is RTF or HTML.
/// Throws ReadError.
RichText importDocument(const QByteArray& document, ImportFallback fallback);

} // namespace quorvel
