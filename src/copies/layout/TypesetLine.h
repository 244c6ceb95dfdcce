#pragma once

#include <QTextLayout>

#include <memory>

namespace quorvel {

class PdfTextWriter;

/// A stretch of a paragraph that is laid out in one go.
struct TypesetChunk {
    QTextLayout layout;
    qsizetype start = 0; ///< in the text of the whole document
    QColor color;        ///< of all its text, when the layout has no formats
};

/// One line of a paragraph. Lengths are the units of typesetting, from the top left of the line's column.
class TypesetLine {
public:
    TypesetLine(std::shared_ptr<const TypesetChunk> chunk, QTextLine line, double indent);

    /// The line's range in the text of the whole document.
    qsizetype start() const { return m_chunk->start + m_line.textStart(); }
    qsizetype end() const { return start() + m_line.textLength(); }
    double height() const { return m_line.height(); }

    /// The rectangle around as much of the document's range as this line shows; empty when that is nothing.
    QRectF rectOf(qsizetype rangeStart, qsizetype rangeEnd) const;
    void draw(PdfTextWriter& writer, QPointF position) const;

private:
    /// Offsets are those of the chunk.
    void drawRange(QPainter& painter, QPointF origin, int from, int to) const;

    std::shared_ptr<const TypesetChunk> m_chunk;
    QTextLine m_line;
    double m_indent;
};

} // namespace quorvel
