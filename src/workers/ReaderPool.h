#pragma once

#include "copies/HighlightedCopy.h"
#include "engine/DocumentText.h"
#include "platform/printing/PrintJob.h"
#include "workers/ReaderProcess.h"

#include <QImage>
#include <QSizeF>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace quorvel {

class ReaderPages;
class ReaderServer;

/// Reads documents, builds their copies and draws pages in reading processes of their own, so that no
/// document can crash, stall or exhaust Quorvel: one that does costs only its own reading. Processes are
/// forked by a server, and kept a while for the next jobs, up to 16 each. Every call blocks, so it belongs on
/// a background thread; any number may run at once, each in a process of its own.
class ReaderPool {
public:
    struct Options {
        QString program;
        ReaderProcess::Limits limits;
        QStringList arguments = {};
        /// How long an idle process is kept.
        std::chrono::milliseconds idleLimit{15'000};
    };

    /// The reader of the program's own tree, with the limits for real documents.
    static Options defaults();

    explicit ReaderPool(Options options = defaults());
    ~ReaderPool();
    Q_DISABLE_COPY_MOVE(ReaderPool)

    static ReaderPool& shared();

    /// As DocumentText::extract(). A stop gives up at once and throws a ReadError.
    DocumentText::Extracted extract(const QString& path, const DocumentText::Progress& progress = {},
                                    std::stop_token stop = {});
    /// As HighlightedCopy::build(), with the reader's own matching engine.
    std::optional<QByteArray> copy(const HighlightedCopy::Request& request, std::stop_token stop = {});
    /// A PDF held open in a process of its own until the result is gone. Throws an Error.
    std::shared_ptr<ReaderPages> openPages(const QByteArray& pdf);
    /// As printSheets(), for a PDF that may hold a document's own pages.
    QByteArray printSheets(const PrintJob& job);
    /// What a test job reports from inside a reader.
    QString selfTest(const QString& what);

    int idleCount() const;

private:
    /// Runs a job in an idle reader or a new one. A kept reader that has ended meanwhile, or that an earlier
    /// job left unfit, makes the job start again once in a new one.
    std::optional<QByteArray> run(QByteArrayView job, qint64 maxOutcomeBytes, const QStringList& files,
                                  const DocumentText::Progress& progress, std::stop_token stop,
                                  ReaderProcess::Stopping stopping = ReaderProcess::Stopping::atOnce);
    /// An idle reader, unless `fresh` asks for a new one; `reused` tells which it is.
    std::unique_ptr<ReaderProcess> checkOut(bool fresh, bool& reused);
    /// Keeps the reader for the next job, unless it is unfit or has had its share of jobs.
    void checkIn(std::unique_ptr<ReaderProcess> process);
    /// Ends the readers that have been idle for the idle limit, and the server with the last of them.
    void endIdleOnes();

    const Options m_options;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    /// Shared with the readers that it started, which end with it.
    std::shared_ptr<ReaderServer> m_server;
    struct Idle {
        std::unique_ptr<ReaderProcess> process;
        std::chrono::steady_clock::time_point since;
        int jobsDone = 0;
    };
    std::vector<Idle> m_idle;
    /// Of the readers at work.
    std::unordered_map<const ReaderProcess*, int> m_jobsDone;
    bool m_ending = false;
    std::thread m_sweeper;
};

/// The pages of one PDF, drawn by a reader that holds it.
class ReaderPages {
public:
    explicit ReaderPages(std::unique_ptr<ReaderProcess> process, QList<QSizeF> sizes);

    /// In points; as many as the PDF has pages, a damaged one blank.
    const QList<QSizeF>& pageSizes() const { return m_sizes; }
    /// As PdfDocument::renderPart(); null when the page cannot be drawn or the reader has failed.
    QImage draw(int page, double pixelsPerPoint, const QRect& pixels) const;

private:
    mutable std::mutex m_mutex;
    std::unique_ptr<ReaderProcess> m_process;
    QList<QSizeF> m_sizes;
};

namespace Reading {

/// Reads a document where it is safe: plain text and code here, since no library touches them, and
/// everything else in a reader. Throws as DocumentText::extract() does.
DocumentText::Extracted extract(const QString& path, const DocumentText::Progress& progress = {},
                                std::stop_token stop = {});

} // namespace Reading

} // namespace quorvel
