#pragma once

#include "engine/RichText.h"
#include "engine/formats/RtfTokenizer.h"

namespace quorvel::Rtf {

/// What a group inherits from the one around it.
struct State {
    static constexpr double defaultPointSize = 12;

    TextStyle text{.pointSize = defaultPointSize};
    ParagraphStyle paragraph;
    std::optional<int> font;
    int fallbackLength = 1; ///< the characters after \u that are meant for older readers
    bool hidden = false;
    bool deleted = false;
    bool inTable = false;
    bool inLabel = false;

    /// These answer whether the control word was one of theirs.
    bool applyCharacterFormat(const Token& token, const QList<QColor>& colors);
    bool applyParagraphFormat(const Token& token);
};

} // namespace quorvel::Rtf
