#pragma once

#include <QByteArrayList>
#include <QStringList>

#include <optional>

/// A file's path together with its identity, so that it is found again after being renamed within its folder.
namespace quorvel::Bookmark {

/// None when nothing is at `path`.
std::optional<QByteArray> make(const QString& path);

/// The present paths of the files that can still be found, in order. Whatever is at a bookmark's own path
/// counts as its file, since editors save by putting a new file in the place of the old.
QStringList resolve(const QByteArrayList& bookmarks);

} // namespace quorvel::Bookmark
