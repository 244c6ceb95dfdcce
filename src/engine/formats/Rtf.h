#pragma once

#include "engine/RichText.h"

namespace quorvel::Rtf {

bool isDocument(QByteArrayView firstBytes);

/// Reads Rich Text Format. Throws ReadError.
RichText read(QByteArrayView document);

} // namespace quorvel::Rtf
