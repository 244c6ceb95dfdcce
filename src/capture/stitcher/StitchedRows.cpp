/*
 * Maps a row number to a place in a list of 512-row blocks, so that growing at the top adds blocks
 * in front and changes m_first instead of shifting rows. With m_first at 500, row 20 is at place
 * 520, which is place 8 of block 1.
 */
#include "capture/stitcher/StitchedRows.h"

namespace quorvel::stitching {

const StitchedRows::Row& StitchedRows::at(int index) const
{
    const int place = m_first + index;
    return m_blocks.at(place / blockSize).at(place % blockSize);
}

void StitchedRows::set(int index, Row row)
{
    const int place = m_first + index;
    m_blocks[place / blockSize][place % blockSize] = std::move(row);
}

void StitchedRows::append(int count)
{
    m_size += count;
    while (m_blocks.size() * blockSize < m_first + m_size)
        m_blocks.append(QList<Row>(blockSize));
}

void StitchedRows::prepend(int count)
{
    for (; m_first < count; m_first += blockSize)
        m_blocks.prepend(QList<Row>(blockSize));
    m_first -= count;
    m_size += count;
}

QByteArrayList StitchedRows::takeFirst(int count)
{
    QByteArrayList taken = take(0, count);
    // Only now, since take still counts from the old m_first.
    m_first += count;
    return taken;
}

QByteArrayList StitchedRows::takeLast(int count)
{
    return take(m_size - count, count);
}

QByteArrayList StitchedRows::take(int start, int count)
{
    QByteArrayList taken;
    for (int index = start; index < start + count; ++index) {
        // Rows are cleared once taken, since append and prepend may hand out their places again as
        // unseen.
        taken.append(at(index).pixels);
        set(index, {});
    }
    m_size -= count;
    return taken;
}

} // namespace quorvel::stitching
