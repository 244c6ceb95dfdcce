#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtEndian>

/// Bounded access to binary files. An offset taken from a file may point anywhere, so what lies outside reads
/// as zero or as nothing. Numbers are little-endian.
namespace quorvel::Bytes {

inline bool holds(QByteArrayView bytes, qint64 offset, qint64 length)
{
    return offset >= 0 && length >= 0 && offset <= bytes.size() - length;
}

inline QByteArrayView from(QByteArrayView bytes, qint64 offset)
{
    return holds(bytes, offset, 0) ? bytes.sliced(offset) : QByteArrayView();
}

/// As much of the range as is there.
inline QByteArrayView slice(QByteArrayView bytes, qint64 offset, qint64 length)
{
    const QByteArrayView rest = from(bytes, offset);
    return rest.first(qBound<qint64>(0, length, rest.size()));
}

template <typename Number>
Number numberAt(QByteArrayView bytes, qint64 offset)
{
    return holds(bytes, offset, sizeof(Number)) ? qFromLittleEndian<Number>(bytes.data() + offset) : 0;
}

inline int u8(QByteArrayView bytes, qint64 offset)
{
    return numberAt<quint8>(bytes, offset);
}

inline int u16(QByteArrayView bytes, qint64 offset)
{
    return numberAt<quint16>(bytes, offset);
}

/// Widened, so that sums of offsets cannot wrap around.
inline qint64 u32(QByteArrayView bytes, qint64 offset)
{
    return numberAt<quint32>(bytes, offset);
}

inline QString utf16(QByteArrayView bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype index = 0; index < text.size(); ++index)
        text[index] = QChar(u16(bytes, index * 2));
    return text;
}

} // namespace quorvel::Bytes
