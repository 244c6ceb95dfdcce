/*
 * Stores the document list in two forms, bookmarks and plain paths, and gives it back as paths.
 * The constructor only reads the settings; resolving bookmarks is left to paths(), so the two
 * steps can run at different times.
 */
#include "model/SavedDocuments.h"

#include "engine/FileAccess.h"
#include "platform/settings/Bookmark.h"
#include "platform/settings/Settings.h"

namespace quorvel {
namespace {

constexpr auto bookmarksKey = "documentBookmarks";
constexpr auto pathsKey = "documents";

} // namespace

void SavedDocuments::save(const QList<DocumentListing>& listings, Settings& settings)
{
    QByteArrayList bookmarks;
    QStringList paths;
    for (const DocumentListing& listing : listings) {
        bookmarks.append(listing.bookmark);
        paths.append(listing.path);
    }
    settings.set(bookmarksKey, bookmarks);
    settings.set(pathsKey, paths);
}

SavedDocuments::SavedDocuments(const Settings& settings)
    : m_bookmarks(settings.value<QByteArrayList>(bookmarksKey))
{
    if (!FileAccess::isSandboxed())
        m_fallbackPaths = settings.value<QStringList>(pathsKey).value_or(QStringList());
}

QStringList SavedDocuments::paths() const
{
    // A bookmark list that was stored empty still counts as present, so the plain paths serve only
    // when no bookmark value was read.
    return m_bookmarks ? Bookmark::resolve(*m_bookmarks) : m_fallbackPaths;
}

} // namespace quorvel
