#pragma once

#include "engine/DocumentText.h"
#include "model/FileItem.h"
#include "model/TextBudget.h"

#include <QObject>
#include <QQueue>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <unordered_map>
#include <variant>

namespace quorvel {

class DocumentList;

/// Gives listed documents their texts, a few at a time and in the order they came. A reading that runs long
/// gives its place to the next document, so that a few endless ones cannot hold up all the others.
class DocumentReader : public QObject {
    Q_OBJECT

public:
    /// Reads one document; a stop gives it up.
    using Extract = std::function<DocumentText::Extracted(const QString& path, const DocumentText::Progress&,
                                                          std::stop_token stop)>;

    static constexpr int maxConcurrentReads = 4;
    /// A read's progress is shown no more often, however often its reader speaks.
    static constexpr std::chrono::milliseconds progressInterval{100};
    /// Longer than almost any real document takes.
    static constexpr std::chrono::milliseconds defaultLongReading{10'000};
    /// So many long readings at most stand aside beside the others, so that endless documents cannot start
    /// readers without end; any more keep their places until one of those ends.
    static constexpr int maxLongReads = 4;

    /// Keeps no text that would pass `budget`.
    DocumentReader(DocumentList& documents, Extract extract, TextBudget& budget,
                   std::chrono::milliseconds longReading = defaultLongReading);
    /// Gives up the reads under way, rather than waiting for them.
    ~DocumentReader() override;

    bool isIdle() const { return m_activeReads == 0 && m_longReads == 0; }

    void read(const QList<DocumentId>& ids);

Q_SIGNALS:
    /// The document has its text, and stays in the reading state until it is scanned.
    void textRead(quorvel::DocumentId id);

private:
    using Outcome = std::variant<DocumentText::Extracted, Error>;

    /// The latest progress line of one read, which its thread leaves for the main thread. Only one hand-over
    /// at a time is under way, so that a reader that speaks without pause queues no more than one call.
    struct PendingLine {
        std::mutex mutex;
        std::optional<QString> line;
        bool handedOver = false;
    };
    struct Progress {
        std::shared_ptr<PendingLine> pending;
        std::chrono::steady_clock::time_point shownAt;
    };
    struct Read {
        std::stop_source stop;
        bool standsAside = false; ///< holds none of the places
    };

    void pumpReads();
    /// Lets the readings that have run long give their places to the next documents, or wait for a long one
    /// to end.
    void noteLongReadings();
    void setAsideWaitingReads();
    /// The only one that runs on the reading threads.
    Outcome extract(DocumentId id, const QString& path, std::shared_ptr<PendingLine> pending,
                    std::stop_token stop);
    /// Gives up the reads of documents that are no longer listed.
    void stopRemovedReads();
    /// Shows the read's latest line, or later when one was shown too recently.
    void showProgress(DocumentId id, const std::shared_ptr<PendingLine>& pending);
    void setProgress(DocumentId id, const QString& line);
    void finishRead(DocumentId id, Outcome outcome);

    DocumentList& m_documents;
    const Extract m_extract;
    TextBudget& m_budget;
    const std::chrono::milliseconds m_longReading;
    QQueue<DocumentId> m_readQueue;
    int m_activeReads = 0;            ///< the readings that hold places
    int m_longReads = 0;              ///< those that stand aside
    QQueue<DocumentId> m_longWaiting; ///< long readings that still hold places, the oldest first
    /// Every reading started in the last while, in the order started, with when it counts as long. One timer
    /// serves them all, as a folder of thousands of small files starts thousands of readings.
    QQueue<std::pair<DocumentId, std::chrono::steady_clock::time_point>> m_started;
    QTimer m_longReadings;
    std::unordered_map<DocumentId, Read> m_reading;
    std::unordered_map<DocumentId, Progress> m_progress;
    QThreadPool m_threads; ///< last, so that it waits for the reads while the rest is still there
};

} // namespace quorvel
