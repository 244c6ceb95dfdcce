#pragma once

#include "engine/RichText.h"

#include <QHash>

namespace quorvel::Rtf {

struct Font {
    QString family;
    TextStyle::Pitch pitch = TextStyle::Pitch::proportional;
    std::optional<int> codePage; ///< absent for the document's
};

/// These read the content of the groups \fonttbl and \colortbl.
QHash<int, Font> fontTable(QByteArrayView group, int documentCodePage);
QList<QColor> colorTable(QByteArrayView group);

} // namespace quorvel::Rtf
