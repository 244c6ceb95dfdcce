#pragma once

#include <QByteArray>
#include <QSizeF>

namespace quorvel {

/// Cuts the one tall page of a PDF printed by Chromium into pages of at most `sliceHeight` points.
///
/// The page is scaled to the width of `size`, and what lies below that height is left out. Cuts fall between
/// lines, and each piece of text is on exactly one page. Throws PdfError.
QByteArray slicePdf(const QByteArray& pdf, QSizeF size, double sliceHeight);

} // namespace quorvel
