/*
 * Turns a binary Word document into rich text, story by story. readRange() maps positions of
 * characters to pieces of the main stream, and readBytes() cuts these into segments of one
 * formatting until it meets a mark that ends a paragraph. The segments wait in m_segments, because
 * the paragraph's style is looked up by the place of its mark. endParagraph() then resolves their
 * formatting, hands the text to the builder and closes the paragraph, cell or row. Headers and
 * footers take the same path while the builder collects into a margin.
 */
#include "engine/formats/Doc.h"

#include "engine/ReadError.h"
#include "engine/formats/Bytes.h"
#include "engine/formats/DocLists.h"
#include "engine/formats/DocStyles.h"
#include "engine/formats/Encodings.h"
#include "engine/formats/RichTextBuilder.h"
#include "platform/WorkProgress.h"

#include <algorithm>

namespace quorvel::Doc {
namespace {

using namespace Bytes;
using Margin = RichTextBuilder::Margin;

/// A run of one formatting, or a paragraph, takes microseconds, and a document may hold millions.
constexpr int runsPerTick = 2'000;

/// Characters with a meaning of their own. The numbers of notes are among those that the builder drops.
enum Mark : char16_t {
    picture = 0x01,
    cellEnd = 0x07,
    pageEnd = 0x0c,
    paragraphEnd = 0x0d,
    columnEnd = 0x0e,
    fieldBegin = 0x13,
    fieldSeparator = 0x14,
    fieldEnd = 0x15,
    nonBreakingHyphen = 0x1e,
};

class Reader {
public:
    explicit Reader(QByteArrayView document)
        : m_file(document)
        , m_styles(m_file)
        , m_lists(listsOf(m_file))
    {
    }

    RichText read();

private:
    /// Text of one formatting. It waits for its paragraph's mark, which tells the style that it builds on.
    struct Segment {
        QByteArrayView bytes;
        QByteArrayView changes;
        // Points into the list of m_file, which is filled during construction and stays unchanged
        // afterwards.
        const File::Piece* piece = nullptr;
    };

    void readMargins();
    void readRange(Range range);
    void readBytes(const File::Piece& piece, qint64 offset, qint64 end);
    void endParagraph(char16_t mark, const Format& paragraph);
    void appendSegments(const Format& paragraph);
    Format formatOf(const Segment& segment, Format paragraph) const;

    // Has to be declared before m_styles and m_lists, which are initialised from it.
    const File m_file;
    const Styles m_styles;
    WordLists m_lists;
    RichTextBuilder m_builder;
    QList<Segment> m_segments;
    // Set once a piece reaches beyond the main stream. read() treats that as a failure if no text
    // was found at all; otherwise it returns what there is.
    bool m_isCutOff = false;
    WorkProgress::Pace m_pace{runsPerTick};
};

RichText Reader::read()
{
    using enum File::Story;
    // This is the order of the resulting text. In storage, footnotes come before text boxes.
    for (const File::Story story : {body, textBoxes, footnotes, endnotes})
        readRange(m_file.story(story));
    readMargins();

    RichText text = m_builder.finish();
    if (m_isCutOff && text.string().trimmed().isEmpty())
        throw ReadError(DocumentText::Failure::unreadable);
    return text;
}

void Reader::readMargins()
{
    // Six separators of notes come first, then the same six variants for each section.
    enum Variant { evenHeader, oddHeader, evenFooter, oddFooter, firstHeader, firstFooter, variantCount };
    const Range all = m_file.story(File::Story::margins);
    // Bare positions without records: 56 bytes hold 14 positions, and so 13 stretches.
    const PositionTable stories(m_file.table(File::Table::margins), 0);
    if (stories.count() == 0)
        m_builder.addToMargin(Margin::footer, [&] { readRange(all); });

    // Word keeps the variants for first and even pages after they have been switched off.
    const bool showsFirst = hasTitlePage(m_file);
    const bool showsEven = u8(m_file.table(File::Table::settings), 0) & 1;
    // Starting at 6 skips the separators. A position that descends ends the loop, since the
    // stories after it cannot be located.
    for (qint64 index = variantCount;
         index < stories.count() && stories.position(index) <= stories.position(index + 1); ++index) {
        // Index 7 gives 7 % 6 = 1, the odd header of the first section, and index 13 gives that of
        // the second.
        const int variant = index % variantCount;
        if ((variant >= firstHeader && !showsFirst)
            || ((variant == evenHeader || variant == evenFooter) && !showsEven))
            continue;
        const bool isHeader = variant <= oddHeader || variant == firstHeader;
        // Each story has one paragraph mark too many.
        const Range range{all.start + stories.position(index),
                          std::min(all.start + stories.position(index + 1) - 1, all.end)};
        m_builder.addToMargin(isHeader ? Margin::header : Margin::footer, [&] { readRange(range); });
    }
    // Text boxes of headers and footers share one story that is not split here, so all of them go
    // to the footer.
    m_builder.addToMargin(Margin::footer, [&] { readRange(m_file.story(File::Story::marginTextBoxes)); });
}

void Reader::readRange(Range range)
{
    const QList<File::Piece>& pieces = m_file.pieces();
    // The pieces ascend, so a binary search finds the first that ends after the start. With pieces
    // 0 to 100 and 100 to 250, a range from 100 starts in the second.
    auto piece = std::ranges::partition_point(
        pieces, [&](const File::Piece& each) { return each.range.end <= range.start; });
    for (; piece != pieces.end() && piece->range.start < range.end; ++piece) {
        // Clamping limits the range to this piece. If it covers 100 to 250 at offset 2048 with two
        // bytes each, position 120 lies at 2048 + 20 * 2 = 2088, and position 300 counts as 250,
        // at 2348.
        const auto offsetOf = [&](qint64 position) {
            return piece->offset
                + (std::clamp(position, piece->range.start, piece->range.end) - piece->range.start)
                * piece->characterSize;
        };
        m_isCutOff |= offsetOf(range.end) > m_file.mainStream().size();
        readBytes(*piece, offsetOf(range.start),
                  std::min<qint64>(offsetOf(range.end), m_file.mainStream().size()));
    }
    // Text after the last mark has no paragraph to take a style from, so it gets the default
    // format. Closing the paragraph here keeps it apart from the next range.
    appendSegments({});
    m_builder.setInTable(false);
    m_builder.breakParagraph();
}

void Reader::readBytes(const File::Piece& piece, qint64 offset, qint64 end)
{
    const QByteArrayView stream = m_file.mainStream();
    const int size = piece.characterSize;
    while (offset < end) {
        m_pace.step();
        const File::Run run = m_file.characterRun(offset);
        const qint64 start = offset;
        std::optional<char16_t> mark;
        // On a mark, the offset stays put, so that the segment leaves the mark out and the
        // paragraph can be looked up by it. Otherwise at least one character is passed, which
        // keeps the outer loop moving even if a run ends at or before the offset.
        do {
            const char16_t character = size == 1 ? u8(stream, offset) : u16(stream, offset);
            if (character == paragraphEnd || character == cellEnd || character == pageEnd)
                mark = character;
        } while (!mark && (offset += size) < std::min(end, run.end));

        // Added even when empty, as endParagraph() takes the formatting of the mark itself from
        // the last segment.
        m_segments << Segment{slice(stream, start, offset - start), run.changes, &piece};
        if (mark) {
            endParagraph(*mark, m_styles.ofParagraph(offset));
            offset += size;
        }
    }
}

void Reader::endParagraph(char16_t mark, const Format& paragraph)
{
    // Has to come before appendSegments(), which empties m_segments.
    const Format format = formatOf(m_segments.last(), paragraph);
    appendSegments(paragraph);
    m_builder.setInTable(format.inTable);
    if (format.endsRow || format.endsInnerRow || mark == pageEnd) {
        m_builder.breakParagraph(format.paragraph);
        if (format.endsRow)
            m_builder.endRow();
        return;
    }
    // What is left of a paragraph whose mark was deleted runs on into the next one.
    if (format.deleted && mark == paragraphEnd && !format.inTable)
        return;

    ParagraphStyle style = format.paragraph;
    style.listLevel = format.listLevel + 1;
    m_builder.setLabel(m_lists.nextLabel(format.list, format.listLevel), format.text);
    m_builder.endParagraph(style);
    // The mark of a cell also ends the cell's last paragraph, so the paragraph is closed first.
    if (mark == cellEnd)
        m_builder.endCell();
}

void Reader::appendSegments(const Format& paragraph)
{
    // Starts afresh for each paragraph, so a field code without an end hides no more than the rest
    // of its paragraph.
    FieldNesting fields;
    for (const Segment& segment : std::exchange(m_segments, {})) {
        const Format format = formatOf(segment, paragraph);
        const QString stored = segment.piece->characterSize == 2
            ? utf16(segment.bytes)
            : Encodings::decode(segment.bytes, format.codePage.value_or(m_file.codePage()));
        QString shown;
        // Marks of fields are tested before inCode(), or nothing could end a field's code. A "("
        // may be the placeholder of a symbol, whose real character then comes from the formatting.
        for (const QChar character : stored) {
            const char16_t code = character.unicode();
            if (code == fieldBegin)
                fields.begin();
            else if (code == fieldSeparator)
                fields.separate();
            else if (code == fieldEnd)
                fields.end();
            else if (fields.inCode())
                continue;
            else if (code == picture || code == columnEnd)
                shown += ' ';
            else if (code == nonBreakingHyphen)
                shown += '-';
            else
                shown += code == '(' ? format.symbol.value_or(character) : character;
        }
        // Hidden and deleted text is dropped only here, after its marks of fields have been
        // counted; otherwise the nesting would go wrong for the text that follows.
        if (!format.hidden && !format.deleted)
            m_builder.append(shown, format.text);
    }
}

Format Reader::formatOf(const Segment& segment, Format paragraph) const
{
    // The run's changes go first, so that those of the piece, left by a fast save, win over them.
    m_styles.apply(segment.changes, paragraph);
    m_styles.apply(segment.piece->changes, paragraph);
    return paragraph;
}

} // namespace

RichText read(QByteArrayView document)
{
    return Reader(document).read();
}

} // namespace quorvel::Doc
