#pragma once

#include "engine/CoreScript.h"

namespace quorvel {

/// Scans a long UTF-8 text a slice at a time, so that the script never holds much of it, and sums the
/// results. Absent when any slice fails, or when `stop` asks between two of them.
std::optional<ScanResult> scanInSlices(CoreScript& script, QByteArrayView text, const QStringList& terms,
                                       MatchOptions options, const std::stop_token& stop);

} // namespace quorvel
