#include "copies/layout/Typesetting.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QMutex>

#include <algorithm>

namespace quorvel {

namespace {

/// The most UTF-16 units that are laid out in one go: many lines' worth.
constexpr qsizetype maxChunkLength = 4000;
/// Qt measures all the rest of a chunk at each of its tabs.
constexpr int maxChunkTabs = 64;
constexpr double minPointSize = 4;
constexpr double maxPointSize = 96;
constexpr double listIndent = 24 * unitsPerPoint;
constexpr double listLabelWidth = 18 * unitsPerPoint;
constexpr double minTabInterval = 6;

bool isLineBreak(QChar character)
{
    return QStringView(u"\n\r\v\f\u0085\u2028\u2029").contains(character);
}

/// Control characters have no glyphs. Spaces take their places, which keeps every offset.
QString printable(QString text)
{
    for (QChar& character : text) {
        if (character.category() == QChar::Other_Control && character != u'\t')
            character = u' ';
    }
    return text;
}

/// Whether every character has a glyph of its own, whatever its neighbours.
bool isLegibleUnshaped(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar character) {
        return character.script() <= QChar::Script_Cyrillic && !character.isMark()
            && character.category() != QChar::Other_Format && !character.isSurrogate();
    });
}

/// Qt gives a PDF its text by looking each glyph up among the font's characters, so a ligature or any other
/// substituted glyph loses its letters. Text is therefore shaped only where it has to be.
QFont withExactText(QFont font, QStringView text)
{
    constexpr double leastSpacing = 1.0 / 64;
    if (isLegibleUnshaped(text))
        font.setStyleStrategy(QFont::PreferNoShaping);
    else
        font.setLetterSpacing(QFont::AbsoluteSpacing, leastSpacing); // turns the optional ligatures off
    return font;
}

/// Backgrounds are not kept, so text that was light on dark has to become dark.
QColor legibleOnWhite(const QColor& color)
{
    constexpr int lightestGray = 170;
    if (!color.isValid())
        return Qt::black;
    if (qGray(color.rgb()) <= lightestGray)
        return color.rgb();
    return QColor::fromHsv(color.hsvHue(), color.hsvSaturation(), color.hsvSaturation() / 2);
}

/// Qt draws text in a font with a symbol encoding as that font's pictures, Greek letters for Latin ones, and
/// draws nothing where the font has no picture, falling back on no other font. The readers have already
/// turned such a font's codes into the characters it shows, which any font can then draw.
bool isSymbolFont(const QString& family)
{
    static QMutex mutex;
    static QHash<QString, bool> known;
    const QMutexLocker lock(&mutex);
    if (const auto found = known.constFind(family); found != known.cend())
        return *found;
    QFont font;
    font.setFamilies({family});
    const QString chosen = QFontInfo(font).family();
    return known[family] = QFontDatabase::writingSystems(chosen).contains(QFontDatabase::Symbol);
}

} // namespace

QFont fontFor(const TextStyle& style, double scale)
{
    QFont font;
    const bool isMonospaced = style.pitch == TextStyle::Pitch::monospaced;
    if (isMonospaced)
        font.setStyleHint(QFont::Monospace);
    const bool hasOwnFamily = !style.family.isEmpty() && !isSymbolFont(style.family);
    if (hasOwnFamily || isMonospaced)
        font.setFamilies({hasOwnFamily ? style.family : "monospace"});
    font.setPixelSize(qRound(qBound(minPointSize, style.pointSize * scale, maxPointSize) * unitsPerPoint));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double indentOf(const ParagraphStyle& style)
{
    return std::max(style.listLevel, 0) * listIndent;
}

qsizetype lengthOf(const Paragraph& paragraph)
{
    qsizetype length = 0;
    for (const TextRun& run : paragraph.runs)
        length += run.text.size();
    return length;
}

LineBreaker::LineBreaker(const Paragraph& paragraph, qsizetype start, double width, double scale)
    : m_paragraph(paragraph)
    , m_start(start)
    , m_width(width)
    , m_scale(scale)
    , m_indent(std::min(indentOf(paragraph.style) * scale, width / 2))
    , m_labelWidth(std::min(listLabelWidth * scale, m_indent))
    , m_option(paragraph.style.alignment)
{
    for (const TextRun& run : paragraph.runs) {
        m_text += run.text;
        m_runEnds.append(m_text.size());
    }

    const double unitsPerTabPoint = unitsPerPoint * scale;
    QList<qreal> tabs;
    if (m_labelWidth > 0)
        tabs.append(m_labelWidth);
    for (const double stop : paragraph.style.tabStops) {
        if (stop * unitsPerTabPoint < width)
            tabs.append(stop * unitsPerTabPoint);
    }
    m_option.setTabArray(tabs);
    const double interval = std::max(paragraph.style.defaultTabInterval, minTabInterval) * unitsPerTabPoint;
    m_option.setTabStopDistance(m_labelWidth > 0 ? m_labelWidth : std::min(interval, width));
    m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_option.setUseDesignMetrics(true);
}

QList<TypesetLine> LineBreaker::nextLines()
{
    const qsizetype end = chunkEnd();
    const std::shared_ptr<TypesetChunk> chunk = chunkUpTo(end);
    QTextLayout& layout = chunk->layout;
    const bool isRightToLeft = layout.textOption().textDirection() == Qt::RightToLeft;
    QList<TypesetLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        const bool holdsLabel = m_position == 0 && lines.isEmpty();
        const double indent = holdsLabel ? m_indent - m_labelWidth : m_indent;
        line.setLineWidth(m_width - indent);
        lines.append({chunk, line, isRightToLeft ? 0 : indent});
    }
    layout.endLayout();

    if (end == m_text.size() || isLineBreak(m_text[end])) {
        m_position = end + (QStringView(m_text).mid(end).startsWith(u"\r\n") ? 2 : 1);
        return lines;
    }
    // The chunk's end cut its last line short. That one is set again with what follows.
    if (lines.size() > 1)
        lines.removeLast();
    m_position = lines.last().end() - m_start;
    return lines;
}

qsizetype LineBreaker::chunkEnd() const
{
    const qsizetype limit = std::min(m_position + maxChunkLength, m_text.size());
    qsizetype end = m_position;
    for (int tabs = 0; end < limit && tabs < maxChunkTabs && !isLineBreak(m_text[end]); ++end)
        tabs += m_text[end] == u'\t';
    return end;
}

QTextOption LineBreaker::optionFor(const QString& text) const
{
    // A row of tabbed columns keeps their order, whatever stands in the first.
    const bool isRow = m_labelWidth == 0 && text.contains(u'\t');
    const bool isRightToLeft = !isRow && text.isRightToLeft();
    QTextOption option = m_option;
    option.setTextDirection(isRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    if (isRightToLeft && option.alignment() == Qt::AlignLeft)
        option.setAlignment(Qt::AlignRight);
    return option;
}

std::shared_ptr<TypesetChunk> LineBreaker::chunkUpTo(qsizetype end) const
{
    const QString text = printable(m_text.mid(m_position, end - m_position));
    auto chunk = std::make_shared<TypesetChunk>();
    chunk->start = m_start + m_position;
    chunk->layout.setText(text);
    chunk->layout.setTextOption(optionFor(text));
    chunk->layout.setCacheEnabled(true);
    if (m_runEnds.isEmpty()) {
        chunk->layout.setFont(fontFor({}, m_scale));
        return chunk;
    }

    // An empty line at the paragraph's end takes its height from the last run.
    qsizetype run = std::upper_bound(m_runEnds.begin(), m_runEnds.end() - 1, m_position) - m_runEnds.begin();
    if (m_runEnds[run] >= end) {
        // Several times faster than a format, for which Qt looks the font up at every turn.
        const TextStyle& style = m_paragraph.runs[run].style;
        chunk->layout.setFont(withExactText(fontFor(style, m_scale), text));
        chunk->color = legibleOnWhite(style.color);
        return chunk;
    }

    QList<QTextLayout::FormatRange> formats;
    for (qsizetype from = 0; from < text.size(); ++run) {
        const qsizetype length = std::min(m_runEnds[run], end) - m_position - from;
        const TextStyle& style = m_paragraph.runs[run].style;
        QTextCharFormat format;
        format.setFont(withExactText(fontFor(style, m_scale), QStringView(text).mid(from, length)));
        format.setForeground(legibleOnWhite(style.color));
        formats.append({static_cast<int>(from), static_cast<int>(length), format});
        from += length;
    }
    chunk->layout.setFont(formats.first().format.font());
    chunk->layout.setFormats(formats);
    return chunk;
}

} // namespace quorvel
