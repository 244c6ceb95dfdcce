#include "model/DocumentScanner.h"

#include "model/DocumentList.h"
#include "platform/Background.h"

#include <algorithm>

namespace quorvel {
namespace {

// A round spares small documents a turn of the main loop each, and stays short for both threads.
constexpr qsizetype mostDocumentsInRound = 16;
constexpr qsizetype bytesThatEndRound = 256 * 1024;

} // namespace

DocumentScanner::DocumentScanner(DocumentList& documents, CoreEngine& engine, const QString& termsText,
                                 MatchOptions options)
    : m_documents(documents)
    , m_engine(engine)
    , m_termsText(termsText)
    , m_options(options)
{
    connect(&m_pause, &QTimer::timeout, this, &DocumentScanner::rescan);
    connect(&m_parse, &QFutureWatcherBase::finished, this, &DocumentScanner::finishParse);
    connect(&m_lastOfRound, &QFutureWatcherBase::finished, this, &DocumentScanner::finishRound);
    connect(&documents, &DocumentList::filesChanged, this, &DocumentScanner::stopRoundOfRemovedDocuments);
    m_pause.setSingleShot(true);
    m_pause.setTimerType(Qt::PreciseTimer);
    rescan();
}

DocumentScanner::~DocumentScanner()
{
    m_stopRound.request_stop();
}

bool DocumentScanner::isRescanning() const
{
    return m_pause.isActive() || m_parseIsDue || m_job == Job::parse || m_job == Job::rescans
        || !m_rescans.isEmpty();
}

void DocumentScanner::scan(DocumentId id)
{
    m_firstScans.enqueue(id);
    startNextJob();
}

void DocumentScanner::scheduleRescan(const QString& termsText, MatchOptions options)
{
    m_termsText = termsText;
    m_options = options;
    m_parseIsDue = false;
    m_rescans.clear();
    if (m_job == Job::rescans)
        m_stopRound.request_stop();
    m_pause.start(typingPause);
}

void DocumentScanner::rescan()
{
    m_parseIsDue = true;
    // The new words should not wait while a huge text is searched for the old ones.
    m_stopRound.request_stop();
    startNextJob();
}

void DocumentScanner::startNextJob()
{
    if (m_job != Job::none)
        return;
    if (std::exchange(m_parseIsDue, false)) {
        m_job = Job::parse;
        m_parse.setFuture(m_engine.parseTerms(m_termsText));
    } else if (!startRound(m_firstScans, Job::firstScans)) {
        startRound(m_rescans, Job::rescans);
    }
}

bool DocumentScanner::startRound(QQueue<DocumentId>& queue, Job job)
{
    m_stopRound = {};
    qsizetype bytes = 0;
    while (!queue.isEmpty() && m_round.size() < mostDocumentsInRound && bytes < bytesThatEndRound) {
        const DocumentId id = queue.dequeue();
        if (const FileItem* const file = m_documents.find(id)) {
            m_round.append({id, m_engine.scan(*file->text, m_terms, m_options, m_stopRound.get_token())});
            bytes += file->text->size();
        }
    }
    if (m_round.isEmpty())
        return false;
    m_job = job;
    m_lastOfRound.setFuture(m_round.last().result);
    return true;
}

void DocumentScanner::finishParse()
{
    const bool wordsChanged = m_terms != m_parse.result();
    if (wordsChanged) {
        m_terms = m_parse.result();
        m_documents.setCurrentWords(m_terms);
    }

    const bool isSuperseded = m_pause.isActive() || m_parseIsDue;
    for (qsizetype index = 0; !isSuperseded && index < m_documents.files().size(); ++index) {
        // The others have failed, or have their first scan still to come.
        if (m_documents.files()[index].status == FileItem::Status::ready)
            m_rescans.enqueue(m_documents.ids()[index]);
    }
    m_job = Job::none;
    startNextJob();
    if (wordsChanged)
        Q_EMIT termsChanged();
    tellWhetherRescanFinished();
}

void DocumentScanner::finishRound()
{
    QList<std::pair<DocumentId, std::optional<ScanResult>>> results;
    for (Scan& scan : std::exchange(m_round, {})) {
        std::optional<ScanResult> result = scan.result.takeResult();
        // A long text given up half way has no result. It is scanned again before long: a new document
        // first, a ready one by the rescan that stopped this round, and meanwhile it keeps what it had.
        if (!result && m_stopRound.stop_requested()) {
            if (m_job == Job::firstScans)
                m_firstScans.prepend(scan.id);
            continue;
        }
        results.append({scan.id, std::move(result)});
    }
    // The engine goes on with the next round while these are stored.
    m_job = Job::none;
    startNextJob();

    QList<std::optional<ScanResult>> replaced;
    for (auto& [id, result] : results) {
        m_documents.update(id, [&](FileItem& file) {
            std::swap(file.result, result);
            file.status = FileItem::Status::ready;
            file.progress.reset();
        });
        if (result)
            replaced.append(std::move(result));
    }
    if (!replaced.isEmpty())
        discardInBackground(std::move(replaced));
    tellWhetherRescanFinished();
}

void DocumentScanner::tellWhetherRescanFinished()
{
    if (!isRescanning())
        Q_EMIT rescanFinished();
}

void DocumentScanner::stopRoundOfRemovedDocuments()
{
    const auto isListed = [this](const Scan& scan) { return m_documents.find(scan.id) != nullptr; };
    if (!m_round.isEmpty() && std::ranges::none_of(m_round, isListed))
        m_stopRound.request_stop();
}

} // namespace quorvel
