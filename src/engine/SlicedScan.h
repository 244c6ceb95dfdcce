#pragma once

#include "engine/CoreScript.h"

namespace quorvel {

/// Where the first slice of a long UTF-8 text ends, so that the script never holds much of it and no match of
/// the words runs over the cut: at the first line feed after `CoreEngine::sliceBytes`, else at the last white
/// space or break between words before `CoreEngine::mostSliceBytes`, else between two characters there.
qsizetype firstSliceEnd(CoreScript& script, QByteArrayView text, const QStringList& terms,
                        MatchOptions options);

/// Scans a long UTF-8 text a slice at a time and sums the results. Absent when any slice fails, or when
/// `stop` asks between two of them.
std::optional<ScanResult> scanInSlices(CoreScript& script, QByteArrayView text, const QStringList& terms,
                                       MatchOptions options, const std::stop_token& stop);

} // namespace quorvel
