#pragma once

#include <QImage>

namespace quorvel::recognition {

/// Redraws some rows of an 8-bit grey picture as dark ink on white. Ink is whatever differs from the median
/// of the square that reaches `radius` pixels around it, so light and dark themes read alike, also side by
/// side.
QImage inkOnWhite(const QImage& grey, int top, int bottom, int radius);

} // namespace quorvel::recognition
