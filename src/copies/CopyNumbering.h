#pragma once

#include <QString>

#include <array>
#include <optional>

namespace quorvel {

enum class CopyNumbering { off, perWord, all };

inline constexpr std::array allCopyNumberings
    = {CopyNumbering::off, CopyNumbering::perWord, CopyNumbering::all};

/// The name under which the numbering is stored.
QString rawValue(CopyNumbering numbering);
std::optional<CopyNumbering> copyNumberingFromRawValue(const QString& text);

} // namespace quorvel
