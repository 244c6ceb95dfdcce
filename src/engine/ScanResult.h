#pragma once

#include "engine/TermResults.h"

#include <optional>

namespace quorvel {

/// What was found in one document.
struct ScanResult {
    TermResults terms;  ///< in the order of the word list
    qint64 matched = 0; ///< words found at least once
    qint64 total = 0;   ///< all matches

    bool operator==(const ScanResult&) const = default;
};

} // namespace quorvel
