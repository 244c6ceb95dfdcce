#pragma once

#include "engine/RichText.h"

#include <vector>

// What the old and the new format of Word have in common.

namespace quorvel {

inline constexpr double twipsPerPoint = 20;

/// The formatting that is in force once styles and direct formatting have been applied.
struct WordFormat {
    TextStyle text{.pointSize = 10};
    ParagraphStyle paragraph;
    bool hidden = false;
    int list = 0;
    int listLevel = 0; ///< from 0
};

/// Follows the marks of nested fields, each of which is a code that is not shown and then a result that is.
/// Each paragraph starts afresh, so that a field that lacks its end cannot hide the rest of the document.
class FieldNesting {
public:
    void begin() { m_openCodes += m_inCode.emplace_back(true); }

    void separate()
    {
        if (!m_inCode.empty() && m_inCode.back()) {
            m_inCode.back() = false;
            --m_openCodes;
        }
    }

    void end()
    {
        separate();
        if (!m_inCode.empty())
            m_inCode.pop_back();
    }

    bool inCode() const { return m_openCodes > 0; }

private:
    std::vector<bool> m_inCode;
    qint64 m_openCodes = 0;
};

} // namespace quorvel
