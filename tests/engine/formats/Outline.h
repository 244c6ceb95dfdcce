#pragma once

#include "engine/RichText.h"

namespace quorvel::test {

/// A line for each paragraph that shows its look, as in "@1.0.2 >2 center <b 14 #ff0000 Arial>word</>": the
/// table, row and column, the list level, the alignment, and the runs with what sets them apart from `plain`.
QByteArray outline(const RichText& text, const TextStyle& plain);

} // namespace quorvel::test
