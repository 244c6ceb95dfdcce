#pragma once

#include "platform/pdf/PdfCanvas.h"

#include <QTransform>

#include <functional>
#include <stop_token>

namespace quorvel {

/// A printable annotation that shows a drawing.
struct PdfStamp {
    PdfCanvas appearance;
    QTransform toPageSpace; ///< from the canvas's coordinates; some quarter turns
};

/// A copy of a PDF with stamps over its pages, later ones over earlier ones, and all else as it was. Gives
/// nothing once `stop` asks. Throws PdfError, also when the document does not have `pageCount` pages, since
/// the stamps would then land on the wrong ones.
QByteArray stampPdf(const QByteArray& pdf, int pageCount,
                    const std::function<QList<PdfStamp>(int page)>& stampsOf, std::stop_token stop = {});

} // namespace quorvel
