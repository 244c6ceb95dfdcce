#pragma once

#include "model/DocumentList.h"

#include <QByteArrayList>

namespace quorvel {

class Settings;

/// The document list as the settings keep it between launches.
class SavedDocuments {
public:
    /// Cheap whatever the length of the list: it touches no file.
    static void save(const QList<DocumentListing>& listings, Settings& settings);

    explicit SavedDocuments(const Settings& settings);

    /// Where the documents are now. Looks at the disk, so it belongs on a background thread.
    QStringList paths() const;

private:
    std::optional<QByteArrayList> m_bookmarks;
    QStringList m_fallbackPaths;
};

} // namespace quorvel
