#pragma once

#include <QByteArray>

#include <functional>
#include <stop_token>

class QPDF;

namespace quorvel {

/// Opens a PDF with qpdf, lets `edit` change it and gives the new file, or nothing once `stop` asks. The same
/// input gives the same bytes, unless the document is encrypted, which it stays. Throws PdfError.
QByteArray rewritePdf(const QByteArray& pdf, const std::function<void(QPDF&)>& edit,
                      std::stop_token stop = {});

/// The same for a document that `fill` makes from nothing.
QByteArray createPdf(const std::function<void(QPDF&)>& fill);

} // namespace quorvel
