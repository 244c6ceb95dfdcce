#pragma once

#include "engine/CoreEngine.h"
#include "model/FileItem.h"

#include <QFutureWatcher>
#include <QQueue>
#include <QTimer>

namespace quorvel {

class DocumentList;

/// Parses the word list and keeps the documents' results up to date with it.
///
/// The engine gets one job at a time: a parse, or a short round of scans. So nothing of ours or anybody
/// else's waits there behind thousands of documents, and an older result cannot arrive after a newer one.
class DocumentScanner : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds typingPause{250};

    /// Starts by parsing `termsText`.
    DocumentScanner(DocumentList& documents, CoreEngine& engine, const QString& termsText,
                    MatchOptions options);
    ~DocumentScanner() override;

    bool isIdle() const { return !m_pause.isActive() && m_job == Job::none; }
    /// A change of the words or options waits out the pause, or has yet to reach every ready document.
    /// Until it has, some results are those of the words before it.
    bool isRescanning() const;
    const QStringList& terms() const { return m_terms; }

    /// Gives a newly read document its first result and makes it ready, ahead of any rescan.
    void scan(DocumentId id);
    /// Gives up the rescan under way, and starts another when no further change follows within the pause.
    /// The options hold for new documents at once.
    void scheduleRescan(const QString& termsText, MatchOptions options);

Q_SIGNALS:
    void termsChanged();
    /// No rescan is due or under way any more, so every ready document has a result of the current words
    /// and options. May come again without a rescan in between.
    void rescanFinished();

private:
    enum class Job { none, parse, firstScans, rescans };

    struct Scan {
        DocumentId id;
        QFuture<std::optional<ScanResult>> result;
    };

    void rescan();
    void startNextJob();
    bool startRound(QQueue<DocumentId>& queue, Job job);
    void finishParse();
    void finishRound();
    void tellWhetherRescanFinished();
    void stopRoundOfRemovedDocuments();

    DocumentList& m_documents;
    CoreEngine& m_engine;
    QString m_termsText;
    MatchOptions m_options;
    QStringList m_terms;

    QTimer m_pause;
    bool m_parseIsDue = false;
    QQueue<DocumentId> m_firstScans;
    QQueue<DocumentId> m_rescans;

    Job m_job = Job::none;
    QFutureWatcher<QStringList> m_parse;
    QList<Scan> m_round;
    QFutureWatcher<std::optional<ScanResult>> m_lastOfRound;
    std::stop_source m_stopRound;
};

} // namespace quorvel
