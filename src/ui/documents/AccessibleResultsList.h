#pragma once

namespace quorvel {

/// From then on screen readers find every row of a ResultsList, and its remove button, though none is a
/// widget.
void installAccessibleResultsList();

} // namespace quorvel
