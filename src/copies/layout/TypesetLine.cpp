/*
 * Measures and paints one laid-out line of a chunk. rectOf and draw shift the glyphs by the same
 * indent, so that a highlight lies on the text it belongs to. draw hands a plain line straight to
 * Qt; otherwise it alternates stretches painted by drawRange with words given to the writer along
 * with their characters.
 */
#include "copies/layout/TypesetLine.h"

#include "platform/pdf/PdfTextWriter.h"

#include <QGlyphRun>
#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace quorvel {

namespace {

/// Fonts that make room for tall scripts would otherwise get highlights that reach into the next line.
constexpr double maxAscentInEms = 0.95;
constexpr double maxDescentInEms = 0.28;

/// Such an ideograph shares its glyph with the radical, which Qt finds first.
bool isAlsoRadical(QChar character)
{
    static const QSet<QChar> ideographs = [] {
        QSet<QChar> all;
        // Normalizing U+2F00 gives U+4E00, so that ideograph enters the set. A radical without a
        // compatibility form enters as itself.
        for (char16_t radical = 0x2E80; radical < 0x2FE0; ++radical)
            all.insert(QString(QChar(radical)).normalized(QString::NormalizationForm_KC).front());
        return all;
    }();
    return character.script() == QChar::Script_Han && ideographs.contains(character);
}

/// Whether a PDF's reader would get other characters back from the glyphs of this text.
bool hasMisleadingGlyphs(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar character) {
        return character.isMark() || character.isSurrogate() || isAlsoRadical(character);
    });
}

} // namespace

TypesetLine::TypesetLine(std::shared_ptr<const TypesetChunk> chunk, QTextLine line, double indent)
    : m_chunk(std::move(chunk))
    , m_line(line)
    , m_indent(indent)
{
}

QRectF TypesetLine::rectOf(qsizetype rangeStart, qsizetype rangeEnd) const
{
    const QString text = m_chunk->layout.text();
    const qsizetype from = std::max(rangeStart, start());
    const qsizetype length = std::min(rangeEnd, end()) - from;
    const QStringView shown = QStringView(text).mid(from - m_chunk->start, length).trimmed();
    if (shown.isEmpty())
        return {};

    QRectF rect;
    // The trimmed view still points into `text`, so the pointer difference is an offset in the
    // chunk, as glyphRuns expects.
    const auto first = static_cast<int>(shown.data() - text.data());
    for (const QGlyphRun& run : m_line.glyphRuns(first, static_cast<int>(shown.size()))) {
        const QRawFont font = run.rawFont();
        const double ascent = std::min(font.ascent(), maxAscentInEms * font.pixelSize());
        const double descent = std::min(font.descent(), maxDescentInEms * font.pixelSize());
        const QRectF box = run.boundingRect();
        // Runs of different sizes share the line's baseline, so each box is measured from there.
        // With a line ascent of 110 and a font of 100 pixels whose ascent is also 110, the box
        // starts at 15.
        rect |= QRectF(m_indent + box.x(), m_line.ascent() - ascent, box.width(), ascent + descent);
    }
    return rect;
}

void TypesetLine::draw(PdfTextWriter& writer, QPointF position) const
{
    const QPointF origin = position + QPointF(m_indent, 0);
    const int lineStart = m_line.textStart();
    const QString text = m_chunk->layout.text().mid(lineStart, m_line.textLength());
    writer.painter().setPen(m_chunk->color);
    if (!hasMisleadingGlyphs(text)) {
        m_line.draw(&writer.painter(), origin);
        return;
    }

    int drawn = 0;
    // Paints from where the last call stopped, so nothing is painted twice. With a misleading word
    // at 3 to 5 in a line of 9, the calls cover 0 to 3, 3 to 5 and 5 to 9.
    const auto drawUpTo = [&](qsizetype end) {
        drawRange(writer.painter(), origin, lineStart + drawn, lineStart + static_cast<int>(end));
        drawn = static_cast<int>(end);
    };
    QTextBoundaryFinder words(QTextBoundaryFinder::Line, text);
    for (qsizetype start = 0; words.toNextBoundary() > 0; start = words.position()) {
        const QStringView word = QStringView(text).sliced(start, words.position() - start).trimmed();
        // Readers disagree on the order in which right-to-left text is to be given.
        if (!hasMisleadingGlyphs(word) || word.isRightToLeft())
            continue;
        drawUpTo(word.data() - text.data());
        writer.drawAs(word.toString(), [&] { drawUpTo(drawn + word.size()); });
    }
    // Paints what follows the last word given to the writer, or the whole line if there was none.
    drawUpTo(text.size());
}

void TypesetLine::drawRange(QPainter& painter, QPointF origin, int from, int to) const
{
    const auto drawGlyphs = [&](int start, int end, const QColor& color) {
        if (start >= end)
            return;
        painter.setPen(color);
        for (const QGlyphRun& run : m_line.glyphRuns(start, end - start))
            painter.drawGlyphRun(origin, run);
    };
    const QList<QTextLayout::FormatRange> formats = m_chunk->layout.formats();
    if (formats.isEmpty())
        drawGlyphs(from, to, m_chunk->color);
    // Each format is clipped to the range: one over 10 to 30 paints 10 to 15 of a range from 5 to
    // 15. One outside the range ends up with start >= end and is skipped.
    for (const auto& [start, length, format] : formats)
        drawGlyphs(std::max(from, start), std::min(to, start + length), format.foreground().color());
}

} // namespace quorvel
