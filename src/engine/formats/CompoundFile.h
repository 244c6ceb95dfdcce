#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace quorvel {

/// The file system within a file that the old Office formats are stored in. The bytes must outlive it.
class CompoundFile {
public:
    static bool isCompoundFile(QByteArrayView firstBytes);

    /// Throws ReadError when the header is not that of a compound file.
    explicit CompoundFile(QByteArrayView data);

    /// As much as is there of a stream in the top folder. Upper and lower case are alike.
    std::optional<QByteArray> stream(const QString& name) const;

private:
    /// Equal blocks, and a table that gives the number of the block after each.
    struct Chains {
        QByteArrayView blocks;
        qint64 blockSize = 0;
        QByteArray table;

        QByteArrayView block(qint64 number) const;
        QByteArray read(qint64 firstBlock) const;
    };

    struct Stream {
        qint64 firstBlock = 0;
        qint64 size = 0;
    };

    void readSectorTable(QByteArrayView header);
    void readTopFolder(QByteArrayView directory);

    Chains m_sectors;
    QByteArray m_smallStreams;
    QByteArray m_smallStreamTable;
    QHash<QString, Stream> m_streams;
};

} // namespace quorvel
