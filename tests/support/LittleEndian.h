#pragma once

#include <QByteArray>

/// Numbers as binary fixtures hold them.
namespace quorvel::test {

inline QByteArray le16(qint64 number)
{
    return QByteArray(1, char(number)) + char(number >> 8);
}

inline QByteArray le32(qint64 number)
{
    return le16(number) + le16(number >> 16);
}

inline QByteArray zeros(qsizetype count)
{
    return QByteArray(count, '\0');
}

} // namespace quorvel::test
