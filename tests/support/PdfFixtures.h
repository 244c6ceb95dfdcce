#pragma once

#include <QImage>
#include <QRectF>
#include <QStringList>

namespace quorvel::test {

/// Lines in 12 point Courier, whose characters are all 7.2 points wide. Characters beyond Latin-1 are read
/// back rightly but drawn as others.
struct PdfTextBlock {
    QString text;
    QPointF origin; ///< page space: where the first baseline starts; the others follow 14 points apart
    QByteArray replacementText = {}; ///< ASCII, to be read in place of what is drawn
    int turn = 0; ///< degrees counterclockwise, a multiple of 90: with 90 the lines run up the page
};

struct PdfFixturePage {
    /// Set like a PdfTextBlock, its first baseline an inch from the crop box's left and upper edges.
    QString text = {};
    QList<PdfTextBlock> blocks = {};
    /// Stretched over the crop box, before rotation.
    QImage picture = {};
    QRectF mediaBox = {0, 0, 612, 792};
    QRectF cropBox = {}; ///< the media box when null
    int rotation = 0;
};

QByteArray pdfWithPages(const QList<PdfFixturePage>& pages);

/// A Letter page for each text.
QByteArray textPdf(const QStringList& pageTexts);

/// A small page that holds only a picture of the text, at 200 dots per inch.
PdfFixturePage scannedPage(const QString& text);

/// How many forms the stamps' drawings place, however often each is placed.
qsizetype figuresIn(const QByteArray& pdf);

/// Asks for a password.
QByteArray lockedPdf();

/// Under a kilobyte: one page whose only content is a damaged JBIG2 picture, which keeps Poppler's decoder
/// busy for over a minute while the page is drawn, holding half a gigabyte meanwhile; its generic region
/// claims two million times the page's height and is filled in full before it is clipped. Its text is read at
/// once.
QByteArray stallingPdf();

/// Like stallingPdf(), but busy for about half a minute and holding a quarter of a gigabyte.
QByteArray stallingPdf2();

/// A megabyte: 47 pages, few enough for one thread, that share one content of 40,000 scattered letters. Each
/// page takes half a second or more, the reading tells all the while that it gets on, and it takes half a
/// minute or more.
QByteArray endlessPdf();

} // namespace quorvel::test
