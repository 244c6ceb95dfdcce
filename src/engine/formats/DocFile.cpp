/*
 * Finds the parts of a binary Word document: its streams, the stretch of characters that each
 * story covers, and the place of text and formatting in the main stream. The constructor first
 * settles whether the document is of the old kind, since that decides the addresses and record
 * sizes that later lookups use. Formatting is found in two steps: page() picks the page that
 * covers an offset, and the table at the front of that page leads to changes stored further back
 * in it. The views handed out refer to byte arrays that the File owns, so they must not outlive
 * it.
 */
#include "engine/formats/DocFile.h"

#include "engine/ReadError.h"
#include "engine/formats/Bytes.h"
#include "engine/formats/CompoundFile.h"
#include "engine/formats/Encodings.h"

namespace quorvel::Doc {
namespace {

using namespace Bytes;

// Offsets in the header that opens the main stream.
constexpr int versionAt = 0x02;
constexpr int languageAt = 0x06;
constexpr int flagsAt = 0x0a;
constexpr int characterSetAt = 0x14;
constexpr int textOffsetAt = 0x18;
constexpr int storyLengthsAt = 0x4c;
constexpr int tableAddressesAt = 0x9a;
constexpr int oldStoryLengthsAt = 0x34;
constexpr int oldTableAddressesAt = 0x58;

constexpr int fastSavedFlag = 0x0004;
constexpr int encryptedFlag = 0x0100;
constexpr int secondTableStreamFlag = 0x0200;
constexpr int wideCharactersFlag = 0x1000;

constexpr int firstWord6Version = 101;
constexpr int lastWord95Version = 105;
constexpr int macintoshCharacterSet = 256;
constexpr int pageSize = 512;

/// The last byte of a page of formatting counts the runs of its table.
PositionTable runsOf(QByteArrayView page, int recordSize)
{
    // Ten runs with records of one byte take 4 + 10 * 5 = 54 bytes. The table has to be cut to
    // that size, because PositionTable derives its count from it.
    return {slice(page, 0, 4 + u8(page, pageSize - 1) * (4 + recordSize)), recordSize};
}

} // namespace

// A table of n stretches holds n + 1 positions of four bytes and then n records. With records of 8
// bytes, 40 bytes give (40 - 4) / 12 = 3 stretches. The lower bound of 0 keeps an empty table
// without records from counting -1.
PositionTable::PositionTable(QByteArrayView bytes, int recordSize)
    : m_bytes(bytes)
    , m_recordSize(recordSize)
    , m_count(std::max<qint64>(bytes.size() - 4, 0) / (4 + recordSize))
{
}

qint64 PositionTable::position(qint64 index) const
{
    return u32(m_bytes, index * 4);
}

QByteArrayView PositionTable::record(qint64 index) const
{
    // With 3 stretches and records of 8 bytes, record 1 starts at 4 * 4 + 8 = 24.
    return index < m_count ? slice(m_bytes, (m_count + 1) * 4 + index * m_recordSize, m_recordSize)
                           : QByteArrayView();
}

qint64 PositionTable::indexOf(qint64 wanted) const
{
    // Stretches before `low` end at or before `wanted`, and those from `high` on end after it. For
    // positions 0, 10, 25, 40, a wanted 10 gives 1 and a wanted 40 gives 3, the count. A position
    // before the first one gives 0, so a caller that cares must compare the start too.
    qint64 low = 0;
    for (qint64 high = m_count; low < high;) {
        const qint64 middle = (low + high) / 2;
        if (position(middle + 1) > wanted)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

File::File(QByteArrayView document)
{
    const CompoundFile container(document);
    m_main = container.stream("WordDocument").value_or("");
    const int flags = u16(m_main, flagsAt);
    if (u16(m_main, versionAt) < firstWord6Version || flags & encryptedFlag)
        throw ReadError(DocumentText::Failure::unreadable);

    // Has to be set before the pieces are read, because table(), story() and addressOffset()
    // depend on it.
    m_isOld = u16(m_main, versionAt) <= lastWord95Version;
    m_tables = m_isOld ? m_main
                       : container.stream(flags & secondTableStreamFlag ? "1Table" : "0Table").value_or("");
    m_data = container.stream("Data").value_or("");
    // Without a fast save, the old text lies in one stretch, so a single piece covers it from 0 to
    // the end of the last story.
    if (m_isOld && !(flags & fastSavedFlag))
        m_pieces << Piece{{0, story(Story::marginTextBoxes).end},
                          u32(m_main, textOffsetAt),
                          flags & wideCharactersFlag ? 2 : 1,
                          {}};
    else
        readPieces();
    if (m_pieces.isEmpty())
        throw ReadError(DocumentText::Failure::unreadable);
}

int File::codePage() const
{
    if (!m_isOld)
        return Encodings::windowsWestern;
    return u16(m_main, characterSetAt) == macintoshCharacterSet
        ? Encodings::macRoman
        : Encodings::codePageOfLanguage(u16(m_main, languageAt));
}

QByteArrayView File::table(Table table) const
{
    if (m_isOld && table != Table::pieces && table != Table::characterPages && table != Table::fonts)
        return {};
    // An address is a pair of four bytes each, the offset and then the size.
    return slice(m_tables, u32(m_main, addressOffset(table)), u32(m_main, addressOffset(table) + 4));
}

QByteArrayView File::fromTable(Table table) const
{
    // The size tells only whether the table exists. The view runs on past it, as the levels of
    // list definitions follow their table.
    return this->table(table).isEmpty() ? QByteArrayView()
                                        : from(m_tables, u32(m_main, addressOffset(table)));
}

Range File::story(Story story) const
{
    // Only lengths are stored, so the loop adds up those before the story. With a body of 1000 and
    // footnotes of 50 characters, the footnotes run from 1000 to 1050.
    Range range;
    for (int index = 0; index <= int(story); ++index)
        range = {range.end,
                 range.end + u32(m_main, (m_isOld ? oldStoryLengthsAt : storyLengthsAt) + index * 4)};
    return range;
}

File::Run File::characterRun(qint64 offset) const
{
    const QByteArrayView formatting = page(Table::characterPages, offset);
    const PositionTable runs = runsOf(formatting, 1);
    const qint64 index = runs.indexOf(offset);
    if (index == runs.count())
        return {{}, m_main.size()};
    // The offset lies in a gap before the run that was found, so it has no changes up to where
    // that run starts.
    if (runs.position(index) > offset)
        return {{}, runs.position(index)};
    // The record holds half the place within the page, so that one byte reaches all 512: 240 leads
    // to 480, where a byte gives the size of the changes from 481 on. 0 stands for no changes.
    const int at = u8(runs.record(index), 0) * 2;
    return {at == 0 ? QByteArrayView() : slice(formatting, at + 1, u8(formatting, at)),
            runs.position(index + 1)};
}

QByteArrayView File::paragraphChanges(qint64 offset) const
{
    constexpr int recordSize = 13;
    const QByteArrayView formatting = page(Table::paragraphPages, offset);
    const PositionTable runs = runsOf(formatting, recordSize);
    const int at = u8(runs.record(runs.indexOf(offset)), 0) * 2;
    if (at == 0)
        return {};
    // The count includes its own byte, so 5 words leave 9 bytes. If it is 0, the next byte holds
    // the count instead, and does not include itself.
    const int words = u8(formatting, at);
    return words > 0 ? slice(formatting, at + 1, words * 2 - 1)
                     : slice(formatting, at + 2, u8(formatting, at + 1) * 2);
}

qint64 File::addressOffset(Table table) const
{
    // Each address takes 8 bytes, so characterPages, 12, lies at 0x9a + 96 = 0xfa in a newer
    // document.
    return (m_isOld ? oldTableAddressesAt : tableAddressesAt) + int(table) * 8;
}

void File::readPieces()
{
    constexpr int changesTag = 1;
    constexpr int piecesTag = 2;
    constexpr qint64 narrowFlag = 0x40000000;

    QByteArrayView rest = table(Table::pieces);
    QList<QByteArrayView> changes;
    // Blocks of changes come before the table of pieces, each with a tag and a size of two bytes.
    // They are collected in order, because pieces refer to them by index.
    for (; u8(rest, 0) == changesTag; rest = from(rest, 3 + u16(rest, 1)))
        changes << slice(rest, 3, u16(rest, 1));
    if (u8(rest, 0) != piecesTag)
        return;

    const PositionTable pieces(slice(rest, 5, u32(rest, 1)), 8);
    for (qint64 index = 0; index < pieces.count(); ++index) {
        Piece piece{
            {pieces.position(index), pieces.position(index + 1)}, u32(pieces.record(index), 2), 2, {}};
        // A text longer than its stream could only repeat itself, without bound.
        if (piece.range.end < piece.range.start || piece.range.start > m_main.size())
            break;
        if (m_isOld) {
            piece.characterSize = u16(m_main, flagsAt) & wideCharactersFlag ? 2 : 1;
        } else if (piece.offset & narrowFlag) {
            // Offsets of narrow text are stored doubled and flagged: 0x40000800 becomes 0x800 / 2
            // = 0x400.
            piece.offset = (piece.offset - narrowFlag) / 2;
            piece.characterSize = 1;
        }
        // An odd reference holds the index of a block in its upper bits, so 5 means block 2. An
        // index beyond the list gives no changes.
        if (const int reference = u16(pieces.record(index), 6); reference & 1 && !m_isOld)
            piece.changes = changes.value(reference >> 1);
        m_pieces << piece;
    }
}

QByteArrayView File::page(Table pages, qint64 offset) const
{
    constexpr qint64 pageNumberMask = 0x3fffff;
    const PositionTable numbers(table(pages), m_isOld ? 2 : 4);
    const QByteArrayView record = numbers.record(numbers.indexOf(offset));
    const qint64 number = m_isOld ? u16(record, 0) : u32(record, 0) & pageNumberMask;
    // Page 3 starts at 3 * 512 = 1536. An offset behind the last page has no record and gives an
    // empty page.
    return record.isEmpty() ? record : slice(m_main, number * pageSize, pageSize);
}

} // namespace quorvel::Doc
