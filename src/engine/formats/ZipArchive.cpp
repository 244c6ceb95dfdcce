#include "engine/formats/ZipArchive.h"

#include "engine/ReadError.h"
#include "engine/formats/Bytes.h"

#define ZLIB_CONST
#include <zlib.h>

namespace quorvel {
namespace {

using namespace Bytes;
using DocumentText::Failure;

constexpr qint64 endRecordSize = 22;
constexpr qint64 longestComment = 65535;
constexpr qint64 directoryRecordSize = 46;
constexpr qint64 localHeaderSize = 30;
constexpr qint64 largestInflatedSize = 200'000'000;
constexpr int stored = 0;
constexpr int deflated = 8;

QByteArrayView endRecordOf(QByteArrayView data)
{
    const qint64 last = data.size() - endRecordSize;
    for (qint64 offset = last; offset >= std::max<qint64>(0, last - longestComment); --offset) {
        if (data.sliced(offset).startsWith("PK\5\6"))
            return data.sliced(offset);
    }
    throw ReadError(Failure::unreadable);
}

/// A stream that holds more than `size` bytes is cut there.
std::optional<QByteArray> inflated(QByteArrayView data, qint64 size)
{
    if (size == 0)
        return QByteArray();
    z_stream stream{};
    if (size > largestInflatedSize || inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;

    QByteArray bytes(size, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<const Bytef*>(data.data());
    stream.avail_in = data.size();
    stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_out = size;
    inflate(&stream, Z_FINISH);
    const bool filled = stream.avail_out == 0;
    inflateEnd(&stream);
    return filled ? std::optional(bytes) : std::nullopt;
}

} // namespace

ZipArchive::ZipArchive(QByteArray data)
    : m_data(std::move(data))
{
    const QByteArrayView end = endRecordOf(m_data);
    qint64 offset = u32(end, 16);
    for (int remaining = u16(end, 10); remaining > 0; --remaining) {
        const QByteArrayView record = from(m_data, offset);
        const int nameLength = u16(record, 28);
        if (!record.startsWith("PK\1\2") || !holds(record, directoryRecordSize, nameLength))
            throw ReadError(Failure::unreadable);
        // Some Windows programs store their own separator, and Office reads such archives.
        const QString name
            = QString::fromUtf8(record.sliced(directoryRecordSize, nameLength)).replace('\\', '/');
        m_items[name] = {
            .method = u16(record, 10),
            .compressedSize = u32(record, 20),
            .size = u32(record, 24),
            .localOffset = u32(record, 42),
        };
        offset += directoryRecordSize + nameLength + u16(record, 30) + u16(record, 32);
    }
}

std::optional<QByteArray> ZipArchive::entry(const QString& name) const
{
    const auto item = m_items.find(name);
    if (item == m_items.end())
        return std::nullopt;
    const QByteArrayView local = from(m_data, item->localOffset);
    const qint64 start = localHeaderSize + u16(local, 26) + u16(local, 28);
    if (!local.startsWith("PK") || !holds(local, start, item->compressedSize))
        return std::nullopt;

    const QByteArrayView packed = local.sliced(start, item->compressedSize);
    if (item->method == stored)
        return packed.toByteArray();
    if (item->method == deflated)
        return inflated(packed, item->size);
    return std::nullopt;
}

} // namespace quorvel
