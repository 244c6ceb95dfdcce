#pragma once

#include "engine/ScanResult.h"

#include <QUrl>

#include <optional>

namespace quorvel {

/// One stay of a document in the list. Removed and added again it has another, so that the late outcome of
/// its first read finds nobody.
enum class DocumentId : quint64 {};

/// One document of the list.
struct FileItem {
    enum class Status { reading, ready, failed };

    QUrl url; ///< its identity
    Status status = Status::reading;
    QString failure;                ///< the message to show when it has failed
    std::optional<QByteArray> text; ///< UTF-8
    bool usedOCR = false;
    std::optional<ScanResult> result;
    std::optional<QString> progress; ///< the latest line from its reader

    QString name() const { return url.fileName(); }
    // Without a result both are -1, which sorts such documents below those with no match.
    qint64 matched() const { return result ? result->matched : -1; }
    qint64 total() const { return result ? result->total : -1; }
    /// Whether its result, if any, was counted for these words. After a change of the words the ready
    /// documents get theirs one after another, and until then keep those of the words before.
    bool isCountedFor(const QStringList& terms) const
    {
        if (!result)
            return true;
        if (result->terms.size() != terms.size())
            return false;
        for (qsizetype index = 0; index < terms.size(); ++index) {
            if (result->terms[index].term != terms[index])
                return false;
        }
        return true;
    }

    bool operator==(const FileItem&) const = default;
};

/// The order of the documents table.
struct SortOrder {
    enum class Key { name, matched, total };

    Key key = Key::matched;
    Qt::SortOrder order = Qt::DescendingOrder;

    bool operator==(const SortOrder&) const = default;
};

} // namespace quorvel
