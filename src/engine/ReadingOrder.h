#pragma once

#include <QList>
#include <QRectF>

namespace quorvel {

/// The order in which a person reads lines with these boxes (y pointing down), as indices into them: column
/// by column, and with nothing between the lines of a paragraph.
QList<qsizetype> readingOrder(const QList<QRectF>& lines);

} // namespace quorvel
