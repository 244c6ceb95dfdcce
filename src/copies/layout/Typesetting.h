#pragma once

#include "copies/layout/TypesetLine.h"
#include "engine/RichText.h"

namespace quorvel {

/// Qt sizes fonts in whole pixels, so text is set in units this much finer than points.
inline constexpr int unitsPerPoint = 10;
/// How far type shrinks to fit a wide table on the page. What is wider still wraps.
inline constexpr double minScale = 0.55;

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
    QTextOption optionFor(const QString& text) const;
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
