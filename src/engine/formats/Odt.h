#pragma once

#include "engine/RichText.h"
#include "engine/formats/ZipArchive.h"

namespace quorvel::Odt {

/// Reads an OpenDocument text. Throws ReadError.
RichText read(const ZipArchive& package);

} // namespace quorvel::Odt
