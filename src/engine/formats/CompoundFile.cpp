/*
 * Reads named streams out of a compound file, where content lies in chains of blocks linked by a
 * table. The constructor must read the sector table first, since the directory and the small
 * blocks are themselves chains that are followed through it. `stream` then looks up a name and
 * follows its chain. A damaged offset reads as nothing or zero, so a truncated file gives shorter
 * streams.
 */
#include "engine/formats/CompoundFile.h"

#include "engine/ReadError.h"
#include "engine/formats/Bytes.h"

#include <QSet>

namespace quorvel {
namespace {

using namespace Bytes;

// Offsets in the header.
constexpr int sectorShiftAt = 30;
constexpr int directoryAt = 48;
constexpr int smallStreamTableAt = 60;
constexpr int moreTableSectorsAt = 68;
constexpr int tableSectorsAt = 76;
constexpr int headerSize = 512;

// Offsets in an entry of the directory.
constexpr int nameSizeAt = 64;
constexpr int leftSiblingAt = 68;
constexpr int rightSiblingAt = 72;
constexpr int childAt = 76;
constexpr int firstBlockAt = 116;
constexpr int sizeAt = 120;
constexpr int entrySize = 128;

constexpr int smallBlockSize = 64;
constexpr int smallStreamLimit = 4096;

} // namespace

bool CompoundFile::isCompoundFile(QByteArrayView firstBytes)
{
    return firstBytes.startsWith("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1");
}

CompoundFile::CompoundFile(QByteArrayView data)
{
    const int sectorShift = u16(data, sectorShiftAt);
    if (!isCompoundFile(data) || (sectorShift != 9 && sectorShift != 12))
        throw ReadError(DocumentText::Failure::unreadable);
    m_sectors.blockSize = 1 << sectorShift;
    // The header takes up the room of one whole sector, so sector 0 starts at 512 or 4096.
    m_sectors.blocks = from(data, m_sectors.blockSize);
    readSectorTable(slice(data, 0, headerSize));

    const QByteArray directory = m_sectors.read(u32(data, directoryAt));
    readTopFolder(directory);
    // The first entry of the directory is the root, and its chain holds all the small blocks.
    m_smallStreams = m_sectors.read(u32(directory, firstBlockAt));
    m_smallStreamTable = m_sectors.read(u32(data, smallStreamTableAt));
}

std::optional<QByteArray> CompoundFile::stream(const QString& name) const
{
    const auto found = m_streams.find(name.toLower());
    if (found == m_streams.end())
        return std::nullopt;
    const Chains smallBlocks{m_smallStreams, smallBlockSize, m_smallStreamTable};
    // A stream of 100 bytes fills two small blocks, 128 bytes, and the padding is cut off.
    return (found->size < smallStreamLimit ? smallBlocks : m_sectors)
        .read(found->firstBlock)
        .left(found->size);
}

/// The table lies in sectors that the header lists, and then a chain of further lists.
void CompoundFile::readSectorTable(QByteArrayView header)
{
    // Four bytes for each sector, and one entry to spare. This also ends lists that run in a
    // circle, which would otherwise grow the table without end.
    const qint64 neededSize = (m_sectors.blocks.size() / m_sectors.blockSize + 1) * 4;
    QByteArrayView list = from(header, tableSectorsAt);
    for (qint64 nextList = u32(header, moreTableSectorsAt); !list.isEmpty();) {
        for (qint64 at = 0; at < list.size(); at += 4) {
            const QByteArrayView sector = m_sectors.block(u32(list, at));
            if (sector.isEmpty() || m_sectors.table.size() >= neededSize)
                return;
            m_sectors.table += sector;
        }
        const QByteArrayView sector = m_sectors.block(nextList);
        // The last four bytes of a list sector are the number of the next list. A missing sector
        // gives an empty list, which ends the loop.
        list = slice(sector, 0, m_sectors.blockSize - 4);
        nextList = u32(sector, list.size());
    }
}

/// Embedded documents have streams of the same names in folders of their own, so the tree has to be followed.
void CompoundFile::readTopFolder(QByteArrayView directory)
{
    QSet<qint64> visited;
    // Only siblings are followed from here, never the child of an entry, so the contents of
    // subfolders stay out.
    for (QList<qint64> pending{u32(directory, childAt)}; !pending.isEmpty();) {
        const qint64 index = pending.takeLast();
        const QByteArrayView entry = slice(directory, index * entrySize, entrySize);
        if (entry.isEmpty() || visited.contains(index))
            continue;
        visited << index;
        pending << u32(entry, leftSiblingAt) << u32(entry, rightSiblingAt);
        // The size is in bytes and includes the closing zero character: 6 stands for two letters.
        // A size of 0 gives -2, which `slice` raises to an empty name.
        const QString name = utf16(slice(entry, 0, u16(entry, nameSizeAt) - 2));
        m_streams[name.toLower()] = {u32(entry, firstBlockAt), u32(entry, sizeAt)};
    }
}

QByteArrayView CompoundFile::Chains::block(qint64 number) const
{
    return slice(blocks, number * blockSize, blockSize);
}

/// The mark that ends a chain is a number beyond every block. A chain that runs in a circle ends where it
/// closes.
QByteArray CompoundFile::Chains::read(qint64 firstBlock) const
{
    QByteArray bytes;
    // One more than the whole blocks, for a last block that is cut short. `visited` is indexed
    // only once the block is known to exist.
    std::vector<bool> visited(blocks.size() / blockSize + 1);
    for (qint64 number = firstBlock; !block(number).isEmpty() && !visited[number];
         number = u32(table, number * 4)) {
        visited[number] = true;
        bytes += block(number);
        // Beyond the table the next number would read as 0, and the chain would wrongly go on with
        // block 0.
        if (!holds(table, number * 4, 4))
            break;
    }
    return bytes;
}

} // namespace quorvel
