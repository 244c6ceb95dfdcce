#pragma once

#include "engine/RichText.h"

#include <QTextLayout>

#include <memory>

class QPainter;

namespace quorvel {

/// Qt sizes fonts in whole pixels, so text is set in units this much finer than points.
inline constexpr int unitsPerPoint = 10;
/// How far type shrinks to fit a wide table on the page. What is wider still wraps.
inline constexpr double minScale = 0.55;

/// A stretch of a paragraph that is laid out in one go.
struct TypesetChunk {
    QTextLayout layout;
    qsizetype start = 0; ///< in the text of the whole document
    QColor color;        ///< of the text that has no format of its own
};

/// One line of a paragraph. Lengths are units, from the top left of the line's column.
class TypesetLine {
public:
    TypesetLine(std::shared_ptr<const TypesetChunk> chunk, QTextLine line, double indent);

    /// The line's range in the text of the whole document.
    qsizetype start() const { return m_chunk->start + m_line.textStart(); }
    qsizetype end() const { return start() + m_line.textLength(); }
    double height() const { return m_line.height(); }

    /// The rectangle around as much of the document's range as this line shows; empty when that is nothing.
    QRectF rectOf(qsizetype rangeStart, qsizetype rangeEnd) const;
    void draw(QPainter& painter, QPointF position) const;

private:
    std::shared_ptr<const TypesetChunk> m_chunk;
    QTextLine m_line;
    double m_indent;
};

/// Breaks a paragraph into lines a few at a time, so that one of any length can be given up quickly.
class LineBreaker {
public:
    /// `start` is the paragraph's offset in the text of the document. `scale` shrinks type and tab stops.
    LineBreaker(const Paragraph& paragraph, qsizetype start, double width, double scale);

    bool atEnd() const { return m_position > m_text.size(); }
    /// At least one line.
    QList<TypesetLine> nextLines();

private:
    qsizetype chunkEnd() const;
    std::shared_ptr<TypesetChunk> chunkUpTo(qsizetype end) const;

    const Paragraph& m_paragraph;
    QString m_text;
    QList<qsizetype> m_runEnds;
    qsizetype m_start;
    double m_width;
    double m_scale;
    double m_indent;
    double m_labelWidth;
    QTextOption m_option;
    qsizetype m_position = 0;
};

QFont fontFor(const TextStyle& style, double scale);

/// In units, at full scale.
double indentOf(const ParagraphStyle& style);

/// The UTF-16 length of a paragraph's text.
qsizetype lengthOf(const Paragraph& paragraph);

} // namespace quorvel
