/*
 * Indexes a ZIP archive from its central directory on construction, and unpacks single entries on
 * demand. The end record leads to the directory, and each directory record leads to a local
 * header, which settles where the entry's data starts. Overlapping entries are refused before
 * anything can be unpacked. Archives built from a container share its Allowance, and entry() draws
 * on it.
 */
#include "engine/formats/ZipArchive.h"

#include "engine/ReadError.h"
#include "engine/formats/Bytes.h"
#include "platform/WorkProgress.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <vector>

namespace quorvel {
namespace {

using namespace Bytes;
using DocumentText::Failure;

constexpr qint64 endRecordSize = 22;
// The comment's length is a 16-bit field, so the end record cannot start further from the end of
// the data than this plus its own size.
constexpr qint64 longestComment = 65535;
constexpr qint64 directoryRecordSize = 46;
constexpr qint64 localHeaderSize = 30;
constexpr qint64 largestInflatedSize = 200'000'000;
constexpr int stored = 0;
constexpr int deflated = 8;

QByteArrayView endRecordOf(QByteArrayView data)
{
    const qint64 last = data.size() - endRecordSize;
    // Searches backwards, so the last signature wins. Data shorter than an end record makes `last`
    // negative, and the loop is skipped for the throw below.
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
    // Negative window bits ask for raw deflate data, since a ZIP entry has no zlib header or
    // checksum around it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;

    // In steps, each of which tells the watcher that the reading is getting on.
    constexpr qint64 step = 16 << 20;
    QByteArray bytes(size, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<const Bytef*>(data.data());
    stream.avail_in = data.size();
    qint64 written = 0;
    // For 40 MiB the steps are 16, 16 and 8 MiB. The end of the stream, damaged data or input that
    // runs out each give a status other than Z_OK, so the loop cannot spin. A stream that ends
    // early leaves `written` short, and the result is absent.
    for (int status = Z_OK; status == Z_OK && written < size;) {
        const qint64 room = std::min(step, size - written);
        stream.next_out = reinterpret_cast<Bytef*>(bytes.data() + written);
        stream.avail_out = uInt(room);
        status = inflate(&stream, Z_NO_FLUSH);
        written += room - stream.avail_out;
        WorkProgress::tick();
    }
    inflateEnd(&stream);
    return written == size ? std::optional(bytes) : std::nullopt;
}

} // namespace

ZipArchive::ZipArchive(QByteArray data, qint64 allowance)
    : m_data(std::move(data))
    , m_allowance(std::make_shared<Allowance>(allowance))
{
    readDirectory();
}

ZipArchive::ZipArchive(QByteArray data, const ZipArchive& container)
    : m_data(std::move(data))
    , m_allowance(container.m_allowance)
{
    readDirectory();
}

void ZipArchive::readDirectory()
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
        Item item{
            .method = u16(record, 10),
            .compressedSize = u32(record, 20),
            .size = u32(record, 24),
            .localOffset = u32(record, 42),
        };
        const QByteArrayView local = from(m_data, item.localOffset);
        // The lengths come from the local header, because its extra field may differ from the
        // directory's. With a header at 100, a name of 8 bytes and an extra field of 4, `start` is
        // 42 and the data begins at 142.
        const qint64 start = localHeaderSize + u16(local, 26) + u16(local, 28);
        // If this fails, dataOffset stays -1: the name is still listed, but entry() answers that
        // it is absent.
        if (local.startsWith("PK") && holds(local, start, item.compressedSize))
            item.dataOffset = item.localOffset + start;
        // A name that occurs twice keeps its last record only.
        m_items[name] = item;
        offset += directoryRecordSize + nameLength + u16(record, 30) + u16(record, 32);
    }
    refuseSharedData();
}

/// Entries that share a local header, or whose data run into another's, let a small archive unpack one
/// large stream under any number of names.
void ZipArchive::refuseSharedData() const
{
    std::vector<std::pair<qint64, qint64>> spans;
    for (const Item& item : m_items) {
        if (item.dataOffset >= 0)
            spans.emplace_back(item.localOffset, item.dataOffset + item.compressedSize);
    }
    // Once sorted by their starts, comparing neighbours is enough to find an overlap. Spans 0 to
    // 50 and 50 to 90 merely touch and pass, while 0 to 50 and 40 to 90 throw. Two entries with
    // the same local header start alike, and so throw too.
    std::ranges::sort(spans);
    for (size_t index = 1; index < spans.size(); ++index) {
        if (spans[index].first < spans[index - 1].second)
            throw ReadError(Failure::unreadable);
    }
}

std::optional<QByteArray> ZipArchive::entry(const QString& name) const
{
    const auto item = m_items.find(name);
    if (item == m_items.end() || item->dataOffset < 0)
        return std::nullopt;
    const bool isStored = item->method == stored;
    if (!isStored && (item->method != deflated || item->size > largestInflatedSize))
        return std::nullopt;
    // A stored entry is copied by its packed size, whatever its directory record claims as the
    // unpacked one.
    const qint64 unpacked = isStored ? item->compressedSize : item->size;
    // Counted before the bytes are set aside, and also when the entry proves damaged: its time is spent.
    if (unpacked > m_allowance->left)
        throw ReadError(Failure::tooLarge);
    // The allowance is shared, so even this const call lowers what the container and its other
    // packages have left. Nothing is cached: reading an entry twice counts twice.
    m_allowance->left -= unpacked;

    const QByteArrayView packed = QByteArrayView(m_data).sliced(item->dataOffset, item->compressedSize);
    if (isStored)
        return packed.toByteArray();
    return inflated(packed, item->size);
}

} // namespace quorvel
