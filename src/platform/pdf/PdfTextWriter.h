#pragma once

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <functional>

namespace quorvel {

/// Makes a PDF in memory from what a painter draws. Qt finds a PDF's text by looking each glyph up among its
/// font's characters, which fails for many; here the caller can say what they stand for.
class PdfTextWriter {
public:
    /// The painter measures from the top left corner of the paper.
    PdfTextWriter(const QPageSize& paper, int unitsPerPoint);

    QPainter& painter() { return m_painter; }
    void newPage() { m_writer.newPage(); }

    /// The glyphs that `draw` paints are found and copied as `text`.
    void drawAs(const QString& text, const std::function<void()>& draw);

    /// The same drawing gives the same bytes. Throws PdfError.
    QByteArray finish();

private:
    QBuffer m_output;
    QPdfWriter m_writer{&m_output};
    QPainter m_painter;
    QStringList m_actualTexts;
};

} // namespace quorvel
