#pragma once

#include "engine/RichText.h"

/// A web page packed like an e-mail. Web applications hand these out as Word documents.
namespace quorvel::Mhtml {

bool isArchive(QByteArrayView firstBytes);

/// Reads the archive's first page. Throws ReadError.
RichText read(const QByteArray& archive);

} // namespace quorvel::Mhtml
