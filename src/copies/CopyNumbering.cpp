/*
 * Turns a numbering into its stored name and back. Reading tries rawValue on each listed value, so
 * the two directions can't disagree; unknown text gives none.
 */
#include "copies/CopyNumbering.h"

namespace quorvel {

QString rawValue(CopyNumbering numbering)
{
    switch (numbering) {
    case CopyNumbering::off:
        return "off";
    case CopyNumbering::perWord:
        return "perWord";
    case CopyNumbering::all:
        return "all";
    }
    Q_UNREACHABLE();
}

std::optional<CopyNumbering> copyNumberingFromRawValue(const QString& text)
{
    for (const CopyNumbering numbering : allCopyNumberings) {
        if (rawValue(numbering) == text)
            return numbering;
    }
    return std::nullopt;
}

} // namespace quorvel
