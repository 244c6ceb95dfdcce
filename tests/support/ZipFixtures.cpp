/*
 * Writes ZIP archives byte by byte, so that a test can state sizes and share data in ways an
 * ordinary packer would not. Local entries and the central directory grow side by side and are
 * joined at the end, followed by the closing record.
 */
#include "support/ZipFixtures.h"

#include "support/LittleEndian.h"

namespace quorvel::test {
namespace {

// Empty input is returned as it is, because qCompress() then gives just four bytes, too few to
// slice.
QByteArray rawDeflate(const QByteArray& bytes)
{
    // Without Qt's length, and without zlib's header and checksum.
    return bytes.isEmpty() ? bytes : qCompress(bytes, 1).sliced(6).chopped(4);
}

} // namespace

QByteArray zipArchive(const QList<ZipEntry>& entries, const QByteArray& comment)
{
    QByteArray archive;
    QByteArray directory;
    // Where each entry's local header lies, and its method and sizes.
    QList<std::pair<qsizetype, QByteArray>> written;
    for (const ZipEntry& entry : entries) {
        if (entry.sameDataAs) {
            // Each entry adds to `written`, shared ones too, so the index is the position in
            // `entries` and must point to an earlier one.
            const auto [offset, sizes] = written[*entry.sameDataAs];
            written += {offset, sizes};
            directory += "PK\1\2" + le16(20) + le16(20) + zeros(2) + sizes + le16(entry.name.size())
                + zeros(2) + zeros(10) + le32(offset) + entry.name;
            continue;
        }
        // Anything but `stored` is deflated, bzip2 included: there only the method number differs.
        const QByteArray data
            = entry.method == ZipEntry::stored ? entry.contents : rawDeflate(entry.contents);
        // The zeros stand where time, date and checksum go. With 100 bytes and a sizeError of -1,
        // both headers state 99.
        const QByteArray sizes = le16(entry.method) + zeros(8) + le32(data.size())
            + le32(entry.contents.size() + entry.sizeError);
        const QByteArray header = le16(20) + zeros(2) + sizes + le16(entry.name.size()) + zeros(2);
        written += {archive.size(), sizes};
        directory += "PK\1\2" + le16(20) + header + zeros(10) + le32(archive.size()) + entry.name;
        archive += "PK\3\4" + header + entry.name + data;
    }
    return archive + directory + "PK\5\6" + zeros(4) + le16(entries.size()) + le16(entries.size())
        + le32(directory.size()) + le32(archive.size()) + le16(comment.size()) + comment;
}

QByteArray relationships(const QByteArrayList& targets)
{
    QByteArray xml = "<Relationships>";
    for (const QByteArray& target : targets) {
        // "word/theme1.xml" becomes "theme1".
        const QByteArray name = target.split('/').last().split('.').first();
        xml += "<Relationship Id='" + name + "' Type='types/" + name + "' Target='" + target + "'/>";
    }
    return xml + "</Relationships>";
}

} // namespace quorvel::test
