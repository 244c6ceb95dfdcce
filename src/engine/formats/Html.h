#pragma once

#include "engine/RichText.h"

namespace quorvel::Html {

/// Reads a web page as it shows without style sheets and scripts. Nothing is fetched.
/// `charset` is the one that came with the page, if any. Throws ReadError when the text is too large.
RichText read(const QByteArray& page, const QByteArray& charset = {});

} // namespace quorvel::Html
