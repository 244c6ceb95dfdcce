#pragma once

#include "engine/FileAccess.h"
#include "model/DocumentList.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QThreadPool>

#include <deque>
#include <stop_token>

namespace quorvel {

class Settings;

/// Brings documents into the list, takes them out, and keeps the saved list in step.
///
/// Folders are searched off the main thread, yet the list ends up as if every call had taken effect at once:
/// batches are listed in the order they came, and what is removed meanwhile stays removed.
class DocumentIntake : public QObject {
    Q_OBJECT

public:
    DocumentIntake(DocumentList& documents, Settings& settings);
    ~DocumentIntake() override;

    bool isIdle() const { return m_batches.empty(); }

    /// Finishes once the documents are listed, or the first few thousand of them.
    QCoro::Task<> add(const QList<QUrl>& urls);
    /// Adds the saved documents, the first time it is called.
    void restore();
    void remove(const QSet<QUrl>& urls);
    void clear();

Q_SIGNALS:
    void listed(const QList<quorvel::DocumentId>& ids);

private:
    enum class Origin { user, savedList };

    struct Batch {
        Origin origin;
        QFuture<QList<DocumentListing>> listings;
        QSet<QUrl> removedMeanwhile;
        qsizetype listedCount = 0; ///< of the listings, which a large folder has listed over several turns
        bool listedAny = false;
    };

    /// `paths` is called on the background thread.
    QCoro::Task<> addBatch(Origin origin, std::function<QStringList()> paths);
    void listFinishedBatches();
    void save();

    DocumentList& m_documents;
    Settings& m_settings;
    FileAccess m_access;
    bool m_restored = false;

    std::deque<Batch> m_batches;
    std::stop_source m_abandonBatches;
    QThreadPool m_searcher;
};

} // namespace quorvel
