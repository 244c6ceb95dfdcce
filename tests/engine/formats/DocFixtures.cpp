/*
 * Builds the bytes of Word 97 documents and of the compound files that hold them, for tests to
 * read and to damage. DocFixture::bytes() writes text and formatting pages into one stream and the
 * tables that point into it into another, then hands both to compoundFile(). That lays streams out
 * as chains of blocks through Chains and adds the directory, the header and the table of chains.
 */
#include "DocFixtures.h"

#include "support/LittleEndian.h"

namespace quorvel::test {
namespace {

constexpr int sectorSize = 512;
constexpr qint64 endOfChain = 0xfffffffe;
constexpr qint64 noEntry = 0xffffffff;

QByteArray utf16(const QString& text)
{
    QByteArray bytes;
    for (const QChar character : text)
        bytes += le16(character.unicode());
    return bytes;
}

// The outer remainder keeps a full block as it is: 500 bytes get 12 zeros to reach 512, and 512
// get none.
void pad(QByteArray& bytes, int multiple)
{
    bytes += zeros((multiple - bytes.size() % multiple) % multiple);
}

// Overwrites in place, since as many bytes go out as come in; the range must already exist.
void put(QByteArray& bytes, int offset, const QByteArray& value)
{
    bytes.replace(offset, value.size(), value);
}

// The table has one entry for each block: the number of the next block, or the end of the chain.
// From empty, 1000 bytes in blocks of 512 give the entries 1 and endOfChain.
struct Chains {
    int blockSize;
    QByteArray blocks;
    QByteArray table;

    /// Gives the number of the first block.
    qint64 add(const QByteArray& bytes)
    {
        const qint64 first = blocks.size() / blockSize;
        pad(blocks += bytes, blockSize);
        const qint64 end = blocks.size() / blockSize;
        for (qint64 next = first + 1; next <= end; ++next)
            table += le32(next == end ? endOfChain : next);
        // Empty bytes take no block, so `first` would be the number of whatever is added next.
        return bytes.isEmpty() ? endOfChain : first;
    }
};

QByteArray directoryEntry(const QString& name, qint64 right, qint64 child, qint64 firstBlock, qint64 size)
{
    // Comes to 128 bytes, four entries to a sector. The length of the name includes its closing
    // zero: "1Table" gives 14.
    return utf16(name).leftJustified(64, '\0') + le16(name.size() * 2 + 2) + zeros(2) + le32(noEntry)
        + le32(right) + le32(child) + zeros(36) + le32(firstBlock) + le32(size) + zeros(4);
}

/// A page of formatting with a single run.
QByteArray page(qint64 start, qint64 end, const QByteArray& formatting)
{
    constexpr int formattingAt = 64;
    // The place of the formatting is stored in units of two bytes, which is why it has to be even.
    // The page's last byte is the number of runs.
    const QByteArray run = le32(start) + le32(end) + char(formattingAt / 2);
    return (run.leftJustified(formattingAt, '\0') + formatting).leftJustified(sectorSize - 1, '\0') + '\1';
}

} // namespace

QByteArray compoundFile(const QList<std::pair<QString, QByteArray>>& streams)
{
    Chains sectors{sectorSize, {}, {}};
    Chains small{64, {}, {}};
    QByteArray entries;
    for (qsizetype index = 0; index < streams.size(); ++index) {
        const auto& [name, bytes] = streams[index];
        // Streams below 4096 bytes belong in the small blocks of 64 bytes, as the format demands.
        const qint64 first = (bytes.size() < 4096 ? small : sectors).add(bytes);
        // The root will be entry 0, so stream `index` is entry index + 1 and its right neighbour
        // index + 2; the entries form a plain list.
        entries += directoryEntry(name, index + 1 < streams.size() ? index + 2 : noEntry, noEntry, first,
                                  bytes.size());
    }
    // Has to wait for the loop, because the small blocks, now complete, are stored as the root's
    // own stream.
    entries.prepend(directoryEntry("Root Entry", noEntry, 1, sectors.add(small.blocks), small.blocks.size()));

    QByteArray header = QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1")
                            .leftJustified(76, '\0')
                            .leftJustified(sectorSize, '\xff');
    put(header, 30, le16(9));
    put(header, 48, le32(sectors.add(entries)));
    put(header, 60, le32(sectors.add(small.table)));
    put(header, 68, le32(endOfChain));
    // The table of sectors goes last, so its number is the count of sectors before it. This is
    // taken after the final add(), and the single sector has room for 128 entries.
    put(header, 76, le32(sectors.blocks.size() / sectorSize));
    return header + sectors.blocks + sectors.table.leftJustified(sectorSize, '\xff');
}

QByteArray DocFixture::bytes() const
{
    QByteArray main
        = (le16(0xa5ec) + le16(193) + zeros(6) + le16(flags | 0x200)).leftJustified(2 * sectorSize, '\0');
    QByteArray positions = le32(0), pieces, offsets, characterPages, paragraphPages;
    qint64 position = 0;
    for (qsizetype story = 0; story < stories.size(); ++story) {
        const qint64 storyStart = position;
        for (const Run& run : stories[story]) {
            // toLatin1() replaces what it can't hold, so just text that survives the round trip is
            // stored in single bytes.
            const bool isNarrow = QString::fromLatin1(run.text.toLatin1()) == run.text;
            const qint64 start = main.size();
            const qint64 end = (main += isNarrow ? run.text.toLatin1() : utf16(run.text)).size();
            positions += le32(position += run.text.size());
            // A narrow piece is marked by a flag and its offset doubled: byte 1024 becomes 2048 +
            // 0x40000000.
            pieces += zeros(2) + le32(isNarrow ? start * 2 + 0x40000000 : start) + zeros(2);
            offsets += le32(start);

            // Pages are addressed by sector number. A short first run at 1024 is padded to 1536,
            // which makes its pages sectors 3 and 4.
            pad(main, sectorSize);
            characterPages += le32(main.size() / sectorSize);
            main += page(start, end, char(run.characterChanges.size()) + run.characterChanges);
            paragraphPages += le32(main.size() / sectorSize);
            // Counted in units of two bytes, with the length byte included: 5 bytes of changes
            // give 3.
            main += page(start, end, char(run.paragraphChanges.size() / 2 + 1) + run.paragraphChanges);
        }
        put(main, 0x4c + story * 4, le32(position - storyStart));
    }
    offsets += le32(main.size());

    auto allTables = tables;
    allTables.append({{12, offsets + characterPages},
                      {13, offsets + paragraphPages},
                      {33, '\2' + le32(positions.size() + pieces.size()) + positions + pieces}});
    QByteArray tableStream;
    for (const auto& [place, table] : allTables) {
        put(main, 0x9a + place * 8, le32(tableStream.size()) + le32(table.size()));
        tableStream += table;
    }
    return compoundFile({{"1Table", tableStream}, {"WordDocument", main}});
}

} // namespace quorvel::test
