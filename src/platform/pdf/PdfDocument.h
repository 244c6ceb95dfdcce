#pragma once

#include "platform/Error.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

// "Page space" is the PDF's own: points, y pointing up, before /Rotate and whatever the boxes' origin.
// A QRectF there has its least x and y in x() and y(), so its top() is the lower edge on paper.

namespace quorvel {

class PdfError : public Error {
public:
    enum class Reason { unreadable, locked };

    explicit PdfError(Reason reason);
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

struct PdfPageGeometry {
    QRectF mediaBox;  ///< page space
    QRectF cropBox;   ///< page space; the part that viewers show
    int rotation = 0; ///< clockwise: 0, 90, 180 or 270

    /// The size in points of the page as shown: cropped and rotated.
    QSizeF shownSize() const;
    /// Maps fractions of the page as shown, from its top left, into page space.
    QRectF toPageSpace(const QRectF& fractions) const;
};

/// A page's text in reading order, with the place of every character.
struct PdfPageText {
    QString text;                 ///< its lines, with a line feed between neighbours
    QList<QRectF> characterBoxes; ///< page space, one for each UTF-16 unit; null between words and lines

    /// Page-space rectangles around a UTF-16 range of `text`: one for each line it touches, none of them
    /// empty.
    QList<QRectF> lineRects(qsizetype start, qsizetype end) const;
};

/// Reads and draws a PDF. One thread at a time may use an instance; open another for another thread.
class PdfDocument {
public:
    enum class Annotations { hidden, shown };

    /// Both throw PdfError.
    static PdfDocument fromFile(const QString& path);
    static PdfDocument fromData(const QByteArray& data);

    PdfDocument(PdfDocument&&) noexcept;
    PdfDocument& operator=(PdfDocument&&) noexcept;
    ~PdfDocument();

    int pageCount() const;

    // A page that is missing or damaged has an empty geometry, no text and a null picture.
    PdfPageGeometry geometry(int page) const;
    PdfPageText pageText(int page) const;
    /// The page as shown, on white.
    QImage render(int page, double pixelsPerPoint, Annotations annotations = Annotations::shown) const;
    /// The given pixels of that picture, at no more cost in memory than their own.
    QImage renderPart(int page, double pixelsPerPoint, const QRect& pixels,
                      Annotations annotations = Annotations::shown) const;

private:
    struct Source;

    explicit PdfDocument(std::unique_ptr<Source> source);

    std::unique_ptr<Source> m_source;
};

} // namespace quorvel
