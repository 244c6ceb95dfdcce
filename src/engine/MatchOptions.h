#pragma once

#include <QByteArray>

#include <optional>

namespace quorvel {

struct MatchOptions {
    bool caseSensitive = false;
    bool wholeWord = true;
    bool ignoreDiacritics = true;

    QByteArray toJson() const;
    /// Absent unless all three keys are there and hold Booleans.
    static std::optional<MatchOptions> fromJson(const QByteArray& json);

    bool operator==(const MatchOptions&) const = default;
};

} // namespace quorvel
