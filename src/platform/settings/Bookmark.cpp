/*
 * Turns a path into a byte string that begins with the file's inode number and a timestamp, and
 * turns such strings back into paths. The two parts are split again at the first colon. A
 * bookmark's own path is tried first, and its folder is searched by identity only when nothing
 * exists there.
 */
#include "platform/settings/Bookmark.h"

#include <QDirIterator>
#include <QHash>

#include <fcntl.h>
#include <sys/stat.h>

namespace quorvel::Bookmark {
namespace {

// An identity holds only digits and hyphens, so the first colon ends it even when the path has
// colons of its own.
constexpr char endOfIdentity = ':';

using PathsByIdentity = QHash<QByteArray, QString>;

/// A new file often gets the inode of a deleted one, so a time that renaming leaves alone goes with it.
/// The device's number is left out: it may change when the disk is mounted again.
std::optional<QByteArray> identityOf(const QString& path)
{
    struct statx status = {};
    if (statx(AT_FDCWD, QFile::encodeName(path), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME | STATX_MTIME,
              &status)
        != 0)
        return std::nullopt;
    // Where no birth time is reported, the modification time stands in, and then editing the file
    // changes its identity.
    const statx_timestamp time = status.stx_mask & STATX_BTIME ? status.stx_btime : status.stx_mtime;
    return QByteArray::number(status.stx_ino) + '-' + QByteArray::number(time.tv_sec) + '-'
        + QByteArray::number(time.tv_nsec);
}

PathsByIdentity entriesOf(const QString& folder)
{
    PathsByIdentity paths;
    for (QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
         entries.hasNext();) {
        const QString path = entries.next();
        if (const auto identity = identityOf(path))
            paths.insert(*identity, path);
    }
    return paths;
}

} // namespace

std::optional<QByteArray> make(const QString& path)
{
    const auto identity = identityOf(path);
    if (!identity)
        return std::nullopt;
    // Inode 52 with a time of 1700000000 s and 5 ns gives "52-1700000000-5:/a/b.txt".
    return *identity + endOfIdentity + path.toUtf8();
}

QStringList resolve(const QByteArrayList& bookmarks)
{
    QStringList paths;
    QHash<QString, PathsByIdentity> searchedFolders;
    for (const QByteArray& bookmark : bookmarks) {
        const qsizetype identitySize = bookmark.indexOf(endOfIdentity);
        const QFileInfo file(QString::fromUtf8(bookmark.mid(identitySize + 1)));
        if (identitySize < 0 || !file.isAbsolute())
            continue;
        if (file.exists()) {
            paths.append(file.filePath());
            continue;
        }
        // Several missing files of one folder share a single listing, which lasts for this call
        // only.
        if (!searchedFolders.contains(file.path()))
            searchedFolders.insert(file.path(), entriesOf(file.path()));
        const QString renamed = searchedFolders[file.path()].value(bookmark.left(identitySize));
        if (!renamed.isEmpty())
            paths.append(renamed);
    }
    return paths;
}

} // namespace quorvel::Bookmark
