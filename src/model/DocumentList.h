#pragma once

#include "model/FileItem.h"

#include <QCollatorSortKey>
#include <QHash>
#include <QObject>
#include <QSet>

#include <functional>

namespace quorvel {

/// What is worked out about a document off the main thread, before it is listed.
struct DocumentListing {
    QUrl url;
    QString path;
    QByteArray bookmark;
    QCollatorSortKey nameKey;
};

/// The listed documents, their order in the table and the selected one. Whatever views ask for is looked up
/// or kept up to date, so that only a change of order costs a pass over the list.
class DocumentList : public QObject {
    Q_OBJECT

public:
    /// These three are in the order of adding.
    const QList<FileItem>& files() const { return m_files; }
    const QList<DocumentListing>& listings() const { return m_listings; }
    const QList<DocumentId>& ids() const { return m_ids; }

    /// Null when the document is not listed.
    const FileItem* find(const QUrl& url) const;
    const FileItem* find(DocumentId id) const;

    int readingCount() const { return m_readingCount; }
    /// What the texts of the documents take.
    qint64 textBytes() const { return m_textBytes; }
    /// Over the results of the current words only, so that no count of another word stands under a word
    /// while a rescan is under way. Absent while there is none.
    std::optional<qint64> totalMatches(int term) const;
    void setCurrentWords(const QStringList& terms);

    const QList<QUrl>& sorted() const;
    SortOrder sortOrder() const { return m_sortOrder; }
    void setSortOrder(SortOrder order);

    const std::optional<QUrl>& selection() const { return m_selection; }
    void setSelection(const std::optional<QUrl>& url);

    /// Skips repeats, and gives the documents that are new.
    QList<DocumentId> append(const QList<DocumentListing>& listings);
    /// Does nothing when the document has left the list.
    void update(DocumentId id, const std::function<void(FileItem&)>& change);
    /// A selected document hands the selection to its nearest remaining neighbour in the table.
    void remove(const QSet<QUrl>& urls);
    void clear();

Q_SIGNALS:
    void filesChanged();
    void fileChanged(const QUrl& url);
    void sortOrderChanged();
    void selectionChanged();

private:
    enum Tally { takenAway = -1, added = 1 };

    std::optional<qsizetype> indexOf(DocumentId id) const;
    void tally(const FileItem& file, Tally direction);
    void tallyResult(const FileItem& file, Tally direction);
    std::optional<QUrl> selectionWithout(const QSet<QUrl>& urls) const;
    void finishRemoval(const std::optional<QUrl>& selection);

    QList<FileItem> m_files;
    QList<DocumentListing> m_listings;
    QList<DocumentId> m_ids; ///< ascending
    QHash<QUrl, DocumentId> m_idsByUrl;
    quint64 m_nextId = 0;

    int m_readingCount = 0;
    qint64 m_textBytes = 0;
    QStringList m_words;
    int m_resultCount = 0;  ///< of the words
    QList<qint64> m_totals; ///< by the word's place in the results

    SortOrder m_sortOrder;
    mutable std::optional<QList<QUrl>> m_sorted;
    std::optional<QUrl> m_selection;
};

} // namespace quorvel
