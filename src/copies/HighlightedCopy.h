#pragma once

#include "copies/CopyNumbering.h"
#include "copies/HighlightStyle.h"
#include "engine/CoreEngine.h"

#include <stop_token>

namespace quorvel::HighlightedCopy {

/// Everything that decides how a copy looks, taken at one moment.
struct Request {
    QString path;
    QStringList terms;
    MatchOptions options;
    QList<QColor> colors; ///< one for each word
    HighlightStyle style = HighlightStyle::rectangle;
    CopyNumbering numbering = CopyNumbering::off;
};

/// The bytes of a PDF of the document with every match painted; none when `stop` ended the work early.
/// Blocks, so it belongs on a background thread. Throws an Error with the text to show.
std::optional<QByteArray> build(const Request& request, CoreEngine& engine, std::stop_token stop = {});

} // namespace quorvel::HighlightedCopy
