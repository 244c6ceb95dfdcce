#pragma once

#include <QImage>

namespace quorvel::recognition {

/// Redraws the rows from `top` up to `bottom` of an 8-bit grey picture as black ink on white, whatever the
/// colours of its text and of the panels behind it, and without its rules. `scale` is the picture's pixels
/// for each of an ordinary screen.
QImage inkOnWhite(const QImage& grey, int top, int bottom, double scale);

} // namespace quorvel::recognition
