#pragma once

#include "engine/RichText.h"
#include "engine/formats/ZipArchive.h"

#include <functional>

namespace quorvel::Docx {

/// Reads a document of another format that is stored within, to be shown as part of the text.
using ImportEmbedded = std::function<RichText(const QByteArray& document)>;

/// Reads an Office Open XML document. Throws ReadError.
RichText read(const ZipArchive& package, const ImportEmbedded& importEmbedded);

} // namespace quorvel::Docx
