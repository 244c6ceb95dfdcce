#pragma once

#include <QImage>
#include <QList>

namespace quorvel::recognition {

/// Cuts a picture of ink on white along its blank rows and columns. Most patches are one line or a part of
/// one; skewed paragraphs and pictures stay whole. `scale` is the picture's pixels for each of an ordinary
/// screen.
QList<QRect> patchesOf(const QImage& ink, double scale);

} // namespace quorvel::recognition
