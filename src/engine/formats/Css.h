#pragma once

#include "engine/RichText.h"

namespace quorvel::Css {

/// Applies one property of CSS, whose names and values OpenDocument has borrowed. Others are ignored.
void apply(QStringView property, const QString& value, TextStyle& text, ParagraphStyle& paragraph);

} // namespace quorvel::Css
