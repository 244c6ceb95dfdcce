#pragma once

#include <QImage>

namespace quorvel {

/// Makes a PDF with a page for each picture, in grey and without loss. Only the compressed pictures are kept.
class PicturePdf {
public:
    explicit PicturePdf(double pointsPerPixel);

    void addPage(const QImage& picture);
    bool isEmpty() const { return m_pages.isEmpty(); }

    /// Throws PdfError.
    QByteArray bytes() const;

private:
    struct Page {
        QSize size;
        QByteArray deflated;
    };

    double m_pointsPerPixel;
    QList<Page> m_pages;
};

} // namespace quorvel
