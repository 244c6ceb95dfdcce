#pragma once

#include "engine/formats/DocFile.h"
#include "engine/formats/ListLabels.h"

namespace quorvel::Doc {

/// Numbered from 1, as paragraphs refer to them.
WordLists listsOf(const File& file);

} // namespace quorvel::Doc
