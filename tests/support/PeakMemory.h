#pragma once

#include <QtGlobal>

namespace quorvel::test {

/// Whether this build's figures of memory mean anything: AddressSanitizer keeps what is freed for a while.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool memoryIsMeasured = false;
#else
inline constexpr bool memoryIsMeasured = true;
#endif
#else
inline constexpr bool memoryIsMeasured = true;
#endif

/// The peak of this process's resident memory so far, in bytes.
qint64 peakResidentBytes();

} // namespace quorvel::test
