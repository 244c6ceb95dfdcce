/*
 * Turns paths into listings on a background thread and appends them to the document list in the
 * order the batches came. add() and restore() queue a batch with a future, and
 * listFinishedBatches() drains the queue from its front, so a finished batch waits for those
 * before it. Removed URLs are noted in the waiting batches, while clear() abandons the batches
 * altogether.
 */
#include "model/DocumentIntake.h"

#include "model/FolderExpansion.h"
#include "model/SavedDocuments.h"
#include "platform/Background.h"
#include "platform/NumericCollation.h"
#include "platform/settings/Bookmark.h"

#include <algorithm>

namespace quorvel {
namespace {

QList<DocumentListing> listingsFor(const QStringList& paths, const std::stop_token& stop)
{
    QList<DocumentListing> listings;
    for (const QString& path : expandToDocuments(paths, stop)) {
        if (stop.stop_requested())
            return {};
        // There is none for a file that has just gone, or whose name is not UTF-8 and so was spelled wrongly.
        if (const auto bookmark = Bookmark::make(path)) {
            const QUrl url = QUrl::fromLocalFile(path);
            // The sort key is made here, off the main thread, so that sorting by name later only
            // compares finished keys.
            listings.append({url, path, *bookmark, numericSortKey(url.fileName())});
        }
    }
    return listings;
}

} // namespace

DocumentIntake::DocumentIntake(DocumentList& documents, Settings& settings)
    : m_documents(documents)
    , m_settings(settings)
{
    // With a single thread, the searches run one after another in the order they were asked for.
    m_searcher.setMaxThreadCount(1);
}

DocumentIntake::~DocumentIntake()
{
    // The pool's destructor waits for a running search, and this lets that search end early.
    m_abandonBatches.request_stop();
}

QCoro::Task<> DocumentIntake::add(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        paths.append(url.toLocalFile());
        m_access.start(paths.last());
    }
    return addBatch(Origin::user, [paths] { return paths; });
}

void DocumentIntake::restore()
{
    // The saved list is taken from the settings on the calling thread; only paths() runs in the
    // background.
    if (!std::exchange(m_restored, true))
        addBatch(Origin::savedList, [saved = SavedDocuments(m_settings)] { return saved.paths(); });
}

void DocumentIntake::remove(const QSet<QUrl>& urls)
{
    for (Batch& batch : m_batches)
        batch.removedMeanwhile += urls;
    for (const QUrl& url : urls)
        m_access.stop(url.toLocalFile());
    m_documents.remove(urls);
    save();
}

void DocumentIntake::clear()
{
    // The old batches keep tokens of the stopped source, while batches added from now on get a
    // fresh one.
    std::exchange(m_abandonBatches, {}).request_stop();
    // Must come before save(), which would otherwise hold back for a waiting batch of saved
    // documents and leave the old list in the settings.
    m_batches.clear();
    for (const DocumentListing& listing : m_documents.listings())
        m_access.stop(listing.path);
    m_documents.clear();
    save();
}

QCoro::Task<> DocumentIntake::addBatch(Origin origin, std::function<QStringList()> paths)
{
    // Copied before the wait, after which this object may be gone.
    const std::stop_token stop = m_abandonBatches.get_token();
    auto listings = QtConcurrent::run(&m_searcher, [paths, stop] { return listingsFor(paths(), stop); });
    m_batches.push_back({.origin = origin, .listings = listings});
    co_await listings;
    if (!stop.stop_requested())
        listFinishedBatches();
}

void DocumentIntake::listFinishedBatches()
{
    // Listing a hundred thousand documents at once would hold up the window for a while.
    constexpr qsizetype mostListedInTurn = 4096;

    // 10,000 listings are appended in three turns, of 4096, 4096 and 1808.
    while (!m_batches.empty() && m_batches.front().listings.isFinished()) {
        Batch& batch = m_batches.front();
        const QList<DocumentListing>& all = batch.listings.result();
        QList<DocumentListing> listings
            = all.sliced(batch.listedCount).first(std::min(mostListedInTurn, all.size() - batch.listedCount));
        // Counted before the removed ones are filtered out, since listedCount is a position in
        // `all`, not a number of documents appended.
        batch.listedCount += listings.size();
        listings.removeIf(
            [&](const DocumentListing& listing) { return batch.removedMeanwhile.contains(listing.url); });

        const QList<DocumentId> ids = m_documents.append(listings);
        batch.listedAny |= !ids.isEmpty();
        const bool isListed = batch.listedCount == all.size();
        if (isListed) {
            // Takes the batch out of the queue before save(), which writes nothing while a batch
            // of saved documents is queued. `batch` must not be used after the pop, so isListed
            // was worked out earlier.
            const Batch listed = std::move(batch);
            m_batches.pop_front();
            if (listed.listedAny || listed.origin == Origin::savedList)
                save();
        }
        // By now a finished batch has left the queue, so a receiver sees the right isIdle(). It
        // may also call remove() or clear(), because nothing below refers to the batch.
        Q_EMIT listed(ids);
        if (!isListed) {
            // Queued, so that the event loop gets a turn between two portions.
            QMetaObject::invokeMethod(this, &DocumentIntake::listFinishedBatches, Qt::QueuedConnection);
            return;
        }
    }
}

void DocumentIntake::save()
{
    // Until the saved documents are back, the list is only a part of what the user has.
    if (std::ranges::count(m_batches, Origin::savedList, &Batch::origin) == 0)
        SavedDocuments::save(m_documents.listings(), m_settings);
}

} // namespace quorvel
