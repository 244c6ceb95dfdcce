/*
 * Builds the paragraphs of a RichText from the calls of an importer. Text is cleaned and gathered
 * as runs in the current paragraph; ending that paragraph adds its label, list level and table
 * cell and moves it to the result. A space between words is held back as pending until the next
 * text shows whether it is needed. Headers and footers are collected apart from the body and
 * joined with it in finish(). Whatever is added is charged against one limit, which may throw from
 * nearly any call.
 */
#include "engine/formats/RichTextBuilder.h"

#include "engine/ReadError.h"
#include "engine/formats/Encodings.h"

#include <algorithm>

namespace quorvel {
namespace {

constexpr double smallestPointSize = 4;
constexpr double largestPointSize = 96;
constexpr double largestSpaceAfter = 72;
constexpr int lightestGray = 200;
constexpr int lastColumn = 255;
constexpr char16_t softHyphen = 0xad;
constexpr char16_t nonBreakingHyphen = 0x2011;

bool needsCleaning(QChar character)
{
    const char16_t code = character.unicode();
    // Tabs and line feeds count as well, although cleaned() keeps them. Control characters that it
    // has no rule for, and soft hyphens, are dropped there.
    return code < ' ' || code == softHyphen || code == nonBreakingHyphen || Encodings::isSymbolCode(code);
}

QString cleaned(QStringView text, const QString& family)
{
    if (std::ranges::none_of(text, needsCleaning))
        return text.toString();
    QString result;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (!needsCleaning(character) || code == '\t' || code == '\n')
            result += character;
        else if (code == '\r' || code == '\v' || code == '\f')
            result += '\n';
        else if (code == nonBreakingHyphen)
            result += '-';
        else if (Encodings::isSymbolCode(code))
            result += Encodings::symbol(code, family);
    }
    return result;
}

TextStyle legible(TextStyle style)
{
    style.pointSize = qBound(smallestPointSize, style.pointSize, largestPointSize);
    // Light text stood on a dark ground, which is not kept.
    if (style.color.isValid() && qGray(style.color.rgb()) > lightestGray)
        style.color = QColor();
    return style;
}

qint64 utf8Size(QStringView text)
{
    qint64 size = 0;
    // Each half of a surrogate pair counts as 2, which makes the 4 bytes of the whole character.
    for (const QChar character : text)
        size += character.unicode() < 0x80                           ? 1
            : character.unicode() < 0x800 || character.isSurrogate() ? 2
                                                                     : 3;
    return size;
}

bool isMarkupSpace(QChar character)
{
    // The no-break space is not among these, so it survives collapsing.
    return character == ' ' || character == '\n' || character == '\t' || character == '\r'
        || character == '\f';
}

} // namespace

void RichTextBuilder::append(QStringView text, const TextStyle& style)
{
    // A run that is empty after cleaning is never stored, so the first and last characters of runs
    // can be read below. The pending space then waits for the next text.
    TextRun run{cleaned(text, style.family), legible(style)};
    if (run.text.isEmpty())
        return;
    charge(utf8Size(run.text) + m_spacePending);

    QList<TextRun>& runs = m_paragraph.runs;
    // The space is dropped at the start of a paragraph, or if there is white space on either side
    // already.
    if (std::exchange(m_spacePending, false) && !runs.isEmpty() && !isMarkupSpace(runs.last().text.back())
        && !isMarkupSpace(run.text.front())) {
        // Keeps the underline from trailing past its last word, as far as the next run is not
        // underlined too.
        if (runs.last().style.underline)
            run.text.prepend(' ');
        else
            runs.last().text += ' ';
    }
    if (!runs.isEmpty() && runs.last().style == run.style) {
        runs.last().text += run.text;
    } else {
        charge(sizeof(TextRun));
        runs << std::move(run);
    }
}

void RichTextBuilder::appendCollapsed(QStringView text, const TextStyle& style)
{
    if (text.isEmpty())
        return;
    QString words;
    bool afterSpace = false;
    for (const QChar character : text) {
        if (isMarkupSpace(character)) {
            afterSpace = true;
            continue;
        }
        if (std::exchange(afterSpace, false) && !words.isEmpty())
            words += ' ';
        words += character;
    }
    // The order matters: append() uses up the leading space, and the trailing one may only be
    // noted after it. For " a  b " this gives a pending space, "a b" and another pending space.
    // Text of nothing but spaces leaves one pending.
    m_spacePending |= isMarkupSpace(text.front());
    append(words, style);
    m_spacePending |= afterSpace;
}

void RichTextBuilder::separateWords()
{
    m_spacePending = true;
}

void RichTextBuilder::setLabel(const QString& label, const TextStyle& style)
{
    // The label waits here until endParagraph(). It does not count as text, so breakParagraph()
    // does not end a paragraph that has nothing else.
    m_label.reset();
    if (label.isEmpty())
        return;
    m_label = TextRun{cleaned(label, style.family) + '\t', legible(style)};
    m_label->style.underline = false;
    charge(utf8Size(m_label->text) + sizeof(TextRun));
}

void RichTextBuilder::endParagraph(const ParagraphStyle& style)
{
    charge(sizeof(Paragraph));
    m_paragraph.style = style;
    m_paragraph.style.spaceAfter = qBound(0.0, style.spaceAfter, largestSpaceAfter);
    // A list level above 0 goes with a label: without one it becomes 0, and with one it is at
    // least 1.
    m_paragraph.style.listLevel = m_label ? std::max(style.listLevel, 1) : 0;
    if (m_label)
        m_paragraph.runs.prepend(*std::exchange(m_label, std::nullopt));
    if (m_tableDepth > 0)
        m_paragraph.cell = m_cell;
    m_text.paragraphs << std::exchange(m_paragraph, {});
}

void RichTextBuilder::breakParagraph(const ParagraphStyle& style)
{
    if (paragraphHasText())
        endParagraph(style);
}

void RichTextBuilder::beginTable()
{
    // Only the outermost table gets a new number. Inner ones raise the depth, at which endCell()
    // and endRow() do nothing.
    if (++m_tableDepth == 1)
        m_cell = {.table = m_cell.table + 1};
}

void RichTextBuilder::endCell(int columnSpan)
{
    // A span of 3 in column 2 leads to column 5. Columns stop at the last one instead of growing
    // without limit.
    if (m_tableDepth == 1)
        m_cell.column = std::min(m_cell.column + qBound(1, columnSpan, lastColumn), lastColumn);
}

void RichTextBuilder::endRow()
{
    if (m_tableDepth == 1)
        m_cell = {.table = m_cell.table, .row = m_cell.row + 1};
}

void RichTextBuilder::endTable()
{
    // Must pair with an earlier beginTable().
    --m_tableDepth;
}

void RichTextBuilder::setInTable(bool inTable)
{
    if (!inTable)
        m_tableDepth = 0;
    else if (m_tableDepth == 0)
        beginTable();
}

void RichTextBuilder::appendParagraphs(const RichText& text)
{
    breakParagraph();
    // Fixed before the loop, which changes m_cell. With 2 tables so far, table 1 of the added text
    // becomes 3, and the next new table gets 4.
    const int earlierTables = m_cell.table;
    for (Paragraph paragraph : text.paragraphs) {
        charge(sizeof(Paragraph));
        for (const TextRun& run : std::as_const(paragraph.runs))
            charge(utf8Size(run.text) + sizeof(TextRun));
        if (m_tableDepth > 0)
            paragraph.cell = m_cell;
        else if (paragraph.cell)
            m_cell.table = paragraph.cell->table += earlierTables;
        m_text.paragraphs << std::move(paragraph);
    }
}

void RichTextBuilder::addToMargin(Margin margin, const std::function<void()>& read)
{
    breakParagraph();
    // The body steps aside so that `read` can use the ordinary methods on an empty text. Table
    // numbers run on, so tables in a margin do not share one with the body.
    RichText body = std::exchange(m_text, {});
    read();
    breakParagraph();
    const RichText added = std::exchange(m_text, std::move(body));

    MarginText& collected = margin == Margin::header ? m_headers : m_footers;
    // Only the words are compared; spacing and formatting make no difference.
    const QByteArray words = added.string().simplified();
    if (!words.isEmpty() && !collected.seen.contains(words)) {
        collected.seen << words;
        collected.paragraphs << added.paragraphs;
    }
}

RichText RichTextBuilder::finish()
{
    breakParagraph();
    // Moves the collected paragraphs out, so the builder is spent after this.
    return {std::move(m_headers.paragraphs) + std::move(m_text.paragraphs) + std::move(m_footers.paragraphs)};
}

/// Records count too: a flood of empty paragraphs fills the memory as surely as text does.
void RichTextBuilder::charge(qint64 bytes)
{
    // The sum never goes down, so margins that are dropped as repeated count too.
    m_bytes += bytes;
    if (m_bytes > DocumentText::maxTextBytes)
        throw ReadError(DocumentText::Failure::tooLarge);
}

} // namespace quorvel
