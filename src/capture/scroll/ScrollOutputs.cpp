/*
 * Turns page images or a window's text into the bytes of a file and leaves naming and storing to
 * CapturedFiles::save().
 */
#include "capture/scroll/ScrollOutputs.h"

#include "capture/CaptureError.h"
#include "capture/CapturedFiles.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PicturePdf.h"

namespace quorvel::ScrollOutputs {

QUrl savePDF(QCoro::Generator<QImage> pages, const QString& app)
{
    constexpr double pointsPerPixel = 0.5;

    PicturePdf pdf(pointsPerPixel);
    // The generator yields its pages one by one, so whether there were any shows only after the
    // loop.
    for (const QImage& page : pages)
        pdf.addPage(page);
    if (pdf.isEmpty())
        throw CaptureError("Nothing was captured.");
    // A PdfError gets a wording of its own; other errors pass through unchanged.
    try {
        return CapturedFiles::save(pdf.bytes(), (app.isEmpty() ? "Screen" : app) + " page", "pdf");
    } catch (const PdfError&) {
        throw CaptureError("Couldn’t create the PDF.");
    }
}

QUrl saveText(const QString& text, const QString& app)
{
    return CapturedFiles::save(text.toUtf8(), app + " window", "txt");
}

} // namespace quorvel::ScrollOutputs
