/*
 * Collects pictures as compressed grey pixels and lays them out as a PDF on request. addPage does
 * the costly conversion at once, so the full picture need not be kept; bytes only wraps the stored
 * data in image objects, one to a page.
 */
#include "platform/pdf/PicturePdf.h"

#include "platform/pdf/PdfRewriting.h"
#include "platform/pdf/Qpdf.h"

#include <qpdf/QPDFPageDocumentHelper.hh>

namespace quorvel {

PicturePdf::PicturePdf(double pointsPerPixel)
    : m_pointsPerPixel(pointsPerPixel)
{
}

void PicturePdf::addPage(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    // Row by row, since QImage pads its lines to multiples of four bytes: a picture 5 pixels wide
    // takes 8 bytes a line, of which 5 are pixels.
    for (int y = 0; y < grey.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());

    // Qt puts the length in front of an ordinary zlib stream.
    m_pages.append({grey.size(), qCompress(pixels).sliced(sizeof(quint32))});
}

QByteArray PicturePdf::bytes() const
{
    using Object = QPDFObjectHandle;
    const auto parse = [](const QString& text) { return Object::parse(text.toStdString()); };

    return createPdf([&](QPDF& document) {
        for (const auto& [size, deflated] : m_pages) {
            Object image = document.newStream();
            image.replaceDict(
                parse(QString("<< /Type /XObject /Subtype /Image /Width %1 /Height %2 /ColorSpace "
                              "/DeviceGray /BitsPerComponent 8 /Interpolate true >>")
                          .arg(size.width())
                          .arg(size.height())));
            image.replaceStreamData(deflated.toStdString(), Object::newName("/FlateDecode"),
                                    Object::newNull());

            // At 0.24 points per pixel, 2480 by 3508 pixels become a page of 595.20 by 841.92
            // points.
            const QSizeF points = QSizeF(size) * m_pointsPerPixel;
            const QString width = QString::number(points.width(), 'f', 2);
            const QString height = QString::number(points.height(), 'f', 2);
            Object page
                = parse(QString("<< /Type /Page /MediaBox [0 0 %1 %2] /Resources << /XObject << >> >> >>")
                            .arg(width, height));
            page.getKey("/Resources").getKey("/XObject").replaceKey("/Picture", image);
            // PDF draws an image into the unit square, so scaling by the page's width and height
            // makes it cover the page.
            page.replaceKey(
                "/Contents",
                document.newStream(QString("%1 0 0 %2 0 0 cm /Picture Do").arg(width, height).toStdString()));
            QPDFPageDocumentHelper(document).addPage(document.makeIndirectObject(page), false);
        }
    });
}

} // namespace quorvel
