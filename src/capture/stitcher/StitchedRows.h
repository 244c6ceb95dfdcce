#pragma once

#include <QByteArray>
#include <QList>

namespace quorvel::stitching {

/// The rows of a page that grows at both ends. They are kept in implicitly shared blocks, so that changing a
/// copy of a long page duplicates only the few blocks it touches.
class StitchedRows {
public:
    struct Row {
        QByteArray pixels; ///< empty while the row has not been seen
        int quality = -1;  ///< how far it lay from the edge of the region that it was taken from
    };

    int size() const { return m_size; }
    const Row& at(int index) const;
    void set(int index, Row row);

    // The rows that these two add have not been seen.
    void append(int count);
    void prepend(int count);
    /// Removes rows from the start or the end, and gives their pixels from the top down.
    QByteArrayList takeFirst(int count);
    QByteArrayList takeLast(int count);

private:
    static constexpr int blockSize = 512;

    QByteArrayList take(int start, int count);

    QList<QList<Row>> m_blocks;
    int m_first = 0; ///< the place of row 0 in the blocks
    int m_size = 0;
};

} // namespace quorvel::stitching
