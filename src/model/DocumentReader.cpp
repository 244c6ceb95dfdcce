/*
 * Runs readings on a thread pool and stores their texts in the document list, with all bookkeeping
 * on the main thread. An id goes from the queue to a pool thread, which hands its outcome back
 * through the event loop to finishRead(). Places and long readings are counted apart, and whenever
 * one of either ends, the queue is pumped again. Pool threads touch neither the maps nor the
 * counters, only the extractor, the budget and the locked progress line.
 */
#include "model/DocumentReader.h"

#include "model/DocumentList.h"
#include "platform/Background.h"

#include <QFileInfo>
#include <QTimer>

namespace quorvel {

DocumentReader::DocumentReader(DocumentList& documents, Extract extract, TextBudget& budget,
                               std::chrono::milliseconds longReading)
    : m_documents(documents)
    , m_extract(std::move(extract))
    , m_budget(budget)
    , m_longReading(longReading)
{
    // Room for both kinds at once, 4 + 4 threads, so a started reading gets a thread even while
    // four long ones stand aside.
    m_threads.setMaxThreadCount(maxConcurrentReads + maxLongReads);
    m_longReadings.setSingleShot(true);
    connect(&m_longReadings, &QTimer::timeout, this, &DocumentReader::noteLongReadings);
    connect(&m_documents, &DocumentList::filesChanged, this, &DocumentReader::stopRemovedReads);
    connect(&m_documents, &DocumentList::filesChanged, this,
            [this] { m_budget.setKept(m_documents.textBytes()); });
}

DocumentReader::~DocumentReader()
{
    for (auto& [id, read] : m_reading)
        read.stop.request_stop();
}

void DocumentReader::read(const QList<DocumentId>& ids)
{
    m_readQueue += ids;
    pumpReads();
}

void DocumentReader::pumpReads()
{
    // An id whose document was removed while queued is dropped without using up a place.
    while (m_activeReads < maxConcurrentReads && !m_readQueue.isEmpty()) {
        const DocumentId id = m_readQueue.dequeue();
        const FileItem* const file = m_documents.find(id);
        if (!file)
            continue;
        ++m_activeReads;
        const std::stop_token stop = m_reading[id].stop.get_token();
        auto pending = std::make_shared<PendingLine>();
        m_progress[id] = {pending, {}};
        // Every reading gets the same allowance, so the queue is also in order of deadline and its
        // head is the next one due.
        m_started.enqueue({id, std::chrono::steady_clock::now() + m_longReading});
        if (!m_longReadings.isActive())
            m_longReadings.start(m_longReading);
        // Always through the event loop: awaiting a read that is already over would not return to it, and
        // thousands of small files would make one long turn.
        m_threads.start([this, id, path = file->url.toLocalFile(), pending, stop] {
            // The capture calls extract() here on the pool thread; only the lambda with the
            // finished outcome is queued for the main thread.
            QMetaObject::invokeMethod(
                this,
                [this, id, outcome = extract(id, path, pending, stop)]() mutable {
                    finishRead(id, std::move(outcome));
                },
                Qt::QueuedConnection);
        });
    }
}

void DocumentReader::noteLongReadings()
{
    const auto now = std::chrono::steady_clock::now();
    // With a limit of 10 s and readings started at 0 s and 3 s, the first timeout takes one and
    // restarts the timer for the remaining 3 s.
    while (!m_started.isEmpty() && m_started.head().second <= now) {
        const DocumentId id = m_started.dequeue().first;
        if (m_reading.contains(id))
            m_longWaiting.enqueue(id);
    }
    if (!m_started.isEmpty())
        m_longReadings.start(std::chrono::ceil<std::chrono::milliseconds>(m_started.head().second - now));
    setAsideWaitingReads();
}

void DocumentReader::setAsideWaitingReads()
{
    bool freed = false;
    // With three long readings aside and two more waiting, one steps aside and frees its place.
    // The other waits until finishRead() calls this again.
    while (m_longReads < maxLongReads && !m_longWaiting.isEmpty()) {
        const auto read = m_reading.find(m_longWaiting.dequeue());
        if (read == m_reading.end())
            continue;
        read->second.standsAside = true;
        --m_activeReads;
        ++m_longReads;
        freed = true;
    }
    if (freed)
        pumpReads();
}

DocumentReader::Outcome DocumentReader::extract(DocumentId id, const QString& path,
                                                std::shared_ptr<PendingLine> pending, std::stop_token stop)
{
    try {
        const auto progress = [this, id, pending](const QString& line) {
            {
                const std::scoped_lock lock(pending->mutex);
                pending->line = line;
                // If three lines come before the main thread gets to the first call, that one call
                // shows the third.
                if (std::exchange(pending->handedOver, true))
                    return;
            }
            QMetaObject::invokeMethod(
                this, [this, id, pending] { showProgress(id, pending); }, Qt::QueuedConnection);
        };
        // A plain text takes about what its file does, which need not be read to be refused.
        if (DocumentText::isPlainText(path) && !m_budget.hasRoomFor(QFileInfo(path).size()))
            return NoRoomForText();
        DocumentText::Extracted extracted = m_extract(path, progress, stop);
        // Dropped here, on the reading thread, when it would not fit.
        if (!m_budget.take(extracted.text.size()))
            return NoRoomForText();
        return extracted;
    } catch (const Error& error) {
        return error;
    } catch (const std::exception&) {
        // Such as running out of memory, which must not cost more than this document.
        return ReadError(DocumentText::Failure::unreadable);
    }
}

void DocumentReader::showProgress(DocumentId id, const std::shared_ptr<PendingLine>& pending)
{
    // Only while that read goes on.
    const auto progress = m_progress.find(id);
    if (progress == m_progress.end() || progress->second.pending != pending)
        return;
    const auto now = std::chrono::steady_clock::now();
    // While this waits, handedOver stays true, so the reader posts no further call. After a line
    // shown at 0 ms, one that comes at 30 ms waits 70 ms, and a newer one may replace it
    // meanwhile.
    if (const auto due = progress->second.shownAt + progressInterval; now < due) {
        QTimer::singleShot(std::chrono::ceil<std::chrono::milliseconds>(due - now), this,
                           [this, id, pending] { showProgress(id, pending); });
        return;
    }
    std::optional<QString> line;
    {
        const std::scoped_lock lock(pending->mutex);
        line = std::exchange(pending->line, std::nullopt);
        // Reset under the same lock that takes the line; otherwise a line written in between would
        // find a hand-over still noted and not be posted.
        pending->handedOver = false;
    }
    progress->second.shownAt = now;
    if (line)
        setProgress(id, *line);
}

void DocumentReader::setProgress(DocumentId id, const QString& line)
{
    m_documents.update(id, [&](FileItem& file) {
        if (file.status == FileItem::Status::reading)
            file.progress = line;
    });
}

void DocumentReader::stopRemovedReads()
{
    // A stopped reading keeps its place until its outcome arrives in finishRead().
    for (auto& [id, read] : m_reading) {
        if (!m_documents.find(id))
            read.stop.request_stop();
    }
}

void DocumentReader::finishRead(DocumentId id, Outcome outcome)
{
    // The entry is sure to be there, as pumpReads() made it and only this method erases it.
    const auto reading = m_reading.find(id);
    if (reading->second.standsAside)
        --m_longReads;
    else
        --m_activeReads;
    m_reading.erase(reading);
    m_progress.erase(id);
    m_longWaiting.removeOne(id);
    // Called after the erasures, so that this reading can't be picked again. The pump that follows
    // is still needed, since this one pumps only when a reading stepped aside.
    setAsideWaitingReads();
    pumpReads();

    const auto* const read = std::get_if<DocumentText::Extracted>(&outcome);
    // Measured before the outcome is moved away. A failed reading holds no room, so its count is
    // 0.
    const qint64 taken = read ? read->text.size() : 0;
    if (!m_documents.find(id)) {
        m_budget.giveBack(taken);
        return discardInBackground(std::move(outcome));
    }
    if (const auto* const error = std::get_if<Error>(&outcome)) {
        return m_documents.update(id, [&](FileItem& file) {
            file.status = FileItem::Status::failed;
            file.failure = error->description();
        });
    }
    const auto& extracted = std::get<DocumentText::Extracted>(outcome);
    m_documents.update(id, [&](FileItem& file) {
        file.text = extracted.text;
        file.usedOCR = extracted.usedOCR;
    });
    // Kept before it is given back, so that no read in between finds room twice.
    m_budget.setKept(m_documents.textBytes());
    m_budget.giveBack(taken);
    Q_EMIT textRead(id);
}

} // namespace quorvel
