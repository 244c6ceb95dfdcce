/*
 * Keeps the documents in parallel lists, where one index finds a document's file, listing and id,
 * along with running totals over them. New ids are larger than earlier ones and removal keeps the
 * order, so m_ids stays ascending and can be searched by halves. The totals follow through
 * tally(), which takes a file away before a change and adds it again afterwards. The sorted rows
 * are made on demand and dropped when documents come, go or change their sort number, or when the
 * sort order changes.
 */
#include "model/DocumentList.h"

#include "platform/Background.h"

#include <algorithm>
#include <numeric>

namespace quorvel {
namespace {

/// The number by which the table orders a document; the same for all when it orders them by name.
qint64 sortNumber(const FileItem& file, SortOrder::Key key)
{
    switch (key) {
    case SortOrder::Key::matched:
        return file.matched();
    case SortOrder::Key::total:
        return file.total();
    case SortOrder::Key::name:
        break;
    }
    return 0;
}

} // namespace

const FileItem* DocumentList::find(const QUrl& url) const
{
    const auto id = m_idsByUrl.constFind(url);
    return id == m_idsByUrl.cend() ? nullptr : find(*id);
}

const FileItem* DocumentList::find(DocumentId id) const
{
    const auto index = indexOf(id);
    // Points into m_files, so it holds only until documents are appended or removed.
    return index ? &m_files[*index] : nullptr;
}

std::optional<qsizetype> DocumentList::indexOf(DocumentId id) const
{
    const auto found = std::lower_bound(m_ids.cbegin(), m_ids.cend(), id);
    if (found == m_ids.cend() || *found != id)
        return std::nullopt;
    return found - m_ids.cbegin();
}

std::optional<qint64> DocumentList::totalMatches(int term) const
{
    // Tells "no results yet" from a count of zero.
    if (m_resultCount == 0)
        return std::nullopt;
    return m_totals.value(term);
}

const QList<QUrl>& DocumentList::sorted() const
{
    if (m_sorted)
        return *m_sorted;

    // Worked out once per file, rather than anew for every comparison.
    std::vector<qint64> numbers;
    for (const FileItem& file : m_files)
        numbers.push_back(sortNumber(file, m_sortOrder.key));
    std::vector<qsizetype> indexes(m_files.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    std::ranges::stable_sort(indexes, [&](qsizetype first, qsizetype second) {
        // Swapping the operands reverses the order but leaves ties as they stand in the list. With
        // totals of 3, 5 and 3 for A, B and C, descending order gives B, A, C; reversing an
        // ascending result would give B, C, A.
        if (m_sortOrder.order == Qt::DescendingOrder)
            std::swap(first, second);
        if (m_sortOrder.key == SortOrder::Key::name)
            return m_listings[first].nameKey < m_listings[second].nameKey;
        return numbers[first] < numbers[second];
    });

    m_sorted.emplace().reserve(m_files.size());
    for (const qsizetype index : indexes)
        m_sorted->append(m_files[index].url);
    return *m_sorted;
}

void DocumentList::setSortOrder(SortOrder order)
{
    if (std::exchange(m_sortOrder, order) == order)
        return;
    m_sorted.reset();
    Q_EMIT sortOrderChanged();
}

void DocumentList::setSelection(const std::optional<QUrl>& url)
{
    if (url == m_selection)
        return;
    m_selection = url;
    Q_EMIT selectionChanged();
}

QList<DocumentId> DocumentList::append(const QList<DocumentListing>& listings)
{
    QList<DocumentId> newIds;
    for (const DocumentListing& listing : listings) {
        // URLs are entered as the loop goes, so this also skips a duplicate within `listings`.
        if (m_idsByUrl.contains(listing.url))
            continue;
        newIds.append(DocumentId{m_nextId++});
        m_idsByUrl.insert(listing.url, newIds.last());
        m_listings.append(listing);
        m_files.append({.url = listing.url});
        tally(m_files.last(), added);
    }
    if (!newIds.isEmpty()) {
        // The ids must join before the signal, or receivers would find files that indexOf() does
        // not know.
        m_ids += newIds;
        m_sorted.reset();
        Q_EMIT filesChanged();
    }
    return newIds;
}

void DocumentList::update(DocumentId id, const std::function<void(FileItem&)>& change)
{
    const auto index = indexOf(id);
    if (!index)
        return;
    // A reference into m_files, so `change` must not append or remove documents. Nor may it alter
    // the URL, which m_idsByUrl would not follow.
    FileItem& file = m_files[*index];
    const qint64 previousNumber = sortNumber(file, m_sortOrder.key);
    // A result that goes from 3 matches to 5 is counted as 3 less and then 5 more. Were the file
    // not taken away first, its old matches would stay in the totals for good.
    tally(file, takenAway);
    change(file);
    tally(file, added);
    // When sorting by name the number is 0 before and after, so the sorted rows are kept.
    if (sortNumber(file, m_sortOrder.key) != previousNumber)
        m_sorted.reset();
    // A copy, since a receiver may remove the document.
    Q_EMIT fileChanged(QUrl(file.url));
}

void DocumentList::remove(const QSet<QUrl>& urls)
{
    // Chosen while the rows are still there, since the next selection depends on their sorted
    // order.
    const std::optional<QUrl> selection = selectionWithout(urls);
    QList<FileItem> removed;
    qsizetype kept = 0;
    for (qsizetype index = 0; index < m_files.size(); ++index) {
        if (urls.contains(m_files[index].url)) {
            tally(m_files[index], takenAway);
            // The index entry goes first, because the move below may empty the file's URL.
            m_idsByUrl.remove(m_files[index].url);
            removed.append(std::move(m_files[index]));
        } else {
            // Moves kept rows forward over the gaps and so keeps their order. Removing B from A,
            // B, C, D swaps C and then D forward, which leaves one gap at the end, cut off by the
            // remove() calls below. The three lists must be swapped alike, or their indexes would
            // no longer match.
            m_files.swapItemsAt(kept, index);
            m_listings.swapItemsAt(kept, index);
            m_ids.swapItemsAt(kept, index);
            ++kept;
        }
    }
    m_files.remove(kept, removed.size());
    m_listings.remove(kept, removed.size());
    m_ids.remove(kept, removed.size());

    // The selection may still have to change, as it can name a URL that was not in the list.
    if (removed.isEmpty())
        return setSelection(selection);
    discardInBackground(std::move(removed));
    finishRemoval(selection);
}

void DocumentList::clear()
{
    if (m_files.isEmpty())
        return setSelection(std::nullopt);
    discardInBackground(std::exchange(m_files, {}));
    m_listings.clear();
    m_ids.clear();
    m_idsByUrl.clear();
    // With no files left, the totals are simply zeroed. m_nextId goes on counting, so an id from
    // before finds nothing instead of a newer document.
    m_readingCount = 0;
    m_textBytes = 0;
    m_resultCount = 0;
    m_totals.clear();
    finishRemoval(std::nullopt);
}

void DocumentList::finishRemoval(const std::optional<QUrl>& selection)
{
    m_sorted.reset();
    // Before either signal, so that no view sees a selection that has left the list.
    const bool selectionMoves = std::exchange(m_selection, selection) != selection;
    Q_EMIT filesChanged();
    if (selectionMoves)
        Q_EMIT selectionChanged();
}

std::optional<QUrl> DocumentList::selectionWithout(const QSet<QUrl>& urls) const
{
    if (!m_selection || !urls.contains(*m_selection))
        return m_selection;
    const QList<QUrl>& rows = sorted();
    const auto selected = std::find(rows.cbegin(), rows.cend(), *m_selection);
    if (selected == rows.cend())
        return std::nullopt;

    const auto stays = [&](const QUrl& url) { return !urls.contains(url); };
    // Prefers the nearest staying row below, then the nearest above. With rows A, B, C, D and B
    // selected, removing B and C selects D, while removing B, C and D selects A.
    if (const auto below = std::find_if(selected, rows.cend(), stays); below != rows.cend())
        return *below;
    if (const auto above = std::find_if(std::reverse_iterator(selected), rows.crend(), stays);
        above != rows.crend())
        return *above;
    return std::nullopt;
}

void DocumentList::setCurrentWords(const QStringList& terms)
{
    // A change of the words changes which results count, so the totals are made afresh.
    m_words = terms;
    m_resultCount = 0;
    m_totals.clear();
    for (const FileItem& file : m_files)
        tallyResult(file, added);
}

void DocumentList::tally(const FileItem& file, Tally direction)
{
    // A file must be taken away in the same state in which it was added, or these sums drift.
    if (file.status == FileItem::Status::reading)
        m_readingCount += direction;
    if (file.text)
        m_textBytes += direction * file.text->size();
    tallyResult(file, direction);
}

void DocumentList::tallyResult(const FileItem& file, Tally direction)
{
    // A result for other words than the current ones is left out, so m_words must be set before
    // files are tallied.
    if (!file.result || !file.isCountedFor(m_words))
        return;
    m_resultCount += direction;
    // Grows to the longest result but does not shrink, so a result with fewer terms leaves the
    // later totals alone. Counts of 2, 0 and of 1, 4 add up to 3, 4.
    m_totals.resize(std::max(m_totals.size(), file.result->terms.size()));
    auto total = m_totals.begin();
    for (const TermResult& term : file.result->terms)
        *total++ += direction * term.count;
}

} // namespace quorvel
