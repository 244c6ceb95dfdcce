/*
 * Builds one tall page from frames added in turn. add compares a frame with the last one placed,
 * narrows it to the rows that changed, has shift find how far they moved, and falls back on
 * relocate; place then merges the rows into m_rows. Header and footer are cut from m_rows at the
 * first move, so from then on its row numbers leave out the header. Bands that stand still are
 * tallied in m_stayed along the way, and painted over only when pageRows reads the page out for
 * pageImages to slice.
 */
#include "capture/stitcher/ScrollStitcher.h"

#include "capture/stitcher/OffsetSearch.h"

#include <algorithm>
#include <cstring>

namespace quorvel {

using namespace stitching;

namespace {

constexpr int leastRowsToJudgeABand = 20;
constexpr int stillRowsPercent = 90;
constexpr int stillShotsPercent = 70;
constexpr int leastMovedShots = 2;

// How far around the last frame a lost one is looked for, in frame heights.
constexpr int framesSearchedAbove = 2;
constexpr int framesSearchedBelow = 3;

constexpr int quietSpread = 16;
constexpr char white = '\xFF';

/// Whether cutting the page here goes through nothing.
bool isQuiet(const QByteArray& row)
{
    // char may be signed, and white would then come out as -1. minmax gives back the chars
    // themselves, so their levels are taken again below.
    const auto level = [](char pixel) { return static_cast<quint8>(pixel); };
    const auto [darkest, lightest] = std::ranges::minmax(row, {}, level);
    return level(lightest) - level(darkest) < quietSpread;
}

QImage image(const QByteArrayList& rows, int width)
{
    QImage picture(width, static_cast<int>(rows.size()), QImage::Format_Grayscale8);
    if (picture.isNull())
        throw std::bad_alloc();
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(picture.scanLine(y), rows[y].constData(), width);
    return picture;
}

} // namespace

ScrollStitcher::Step ScrollStitcher::add(const Frame& frame)
{
    using enum Step::Kind;

    if (m_lastCells && (frame.width != m_first.width || frame.height != m_first.height))
        return {wrongSize};

    Cells cells(frame);
    if (!m_lastCells) {
        m_first = frame;
        m_firstRows = {0, frame.height};
        place(frame, m_firstRows, 0);
        m_lastCells = std::move(cells);
        return {started};
    }

    const std::optional<RowRange> region = movingRegion(cells);
    if (!region)
        return {same};

    const Bands fixed = fixedColumns();
    std::optional<int> dy = shift(*m_lastCells, *region, cells, *region, m_lastDy, fixed);
    if (dy == 0)
        return {same};
    // Only shift's answer is sure to overlap the last frame; a relocated one may lie screens away
    // from it, with no rows to compare.
    if (dy)
        noteStillBands(cells, *region, *dy);
    else if (const std::optional<int> top = relocate(cells, *region, fixed))
        dy = *top - m_lastTop;
    else
        return {lost};

    // Has to come before place, or the header and footer would be mixed with this frame's rows. It
    // changes m_lastTop, but dy, being a difference, stays right.
    if (!std::exchange(m_bandsTaken, true))
        cutHeaderAndFooter(*region);
    const int added = place(frame, *region, *dy);
    m_lastCells = std::move(cells);
    return {moved, *dy, added};
}

/// The rows between a header and a footer that are as in the last frame; none when all rows are.
std::optional<RowRange> ScrollStitcher::movingRegion(const Cells& cells) const
{
    const auto isUnchanged = [&](int row) { return cells.rowMatches(row, *m_lastCells, row); };

    RowRange region{0, m_first.height};
    while (region.start < region.end && isUnchanged(region.start))
        ++region.start;
    if (region.length() == 0)
        return std::nullopt;
    // Needs no lower bound: row region.start has changed, and stops it.
    while (isUnchanged(region.end - 1))
        --region.end;

    // Blank rows look unchanged whether they moved or not, so they belong to the content.
    while (region.start > 0 && !cells[region.start - 1].hasDetail())
        --region.start;
    while (region.end < m_first.height && !cells[region.end].hasDetail())
        ++region.end;
    return region;
}

/// Where the frame's row 0 lies on the part of the page around the last frame.
std::optional<int> ScrollStitcher::relocate(const Cells& cells, RowRange region, Bands skipping) const
{
    const int start = std::max(m_lastTop - framesSearchedAbove * m_first.height, 0);
    const int end = std::min(m_lastTop + framesSearchedBelow * m_first.height, m_rows.size());
    Cells page;
    for (int row = start; row < end; ++row) {
        if (m_rows.at(row).pixels.isEmpty())
            return std::nullopt;
        page.append(m_rows.at(row).pixels);
    }
    const std::optional<int> offset = shift(page, {0, page.height()}, cells, region, 0, skipping);
    return offset ? std::optional(start + *offset) : std::nullopt;
}

void ScrollStitcher::noteStillBands(const Cells& cells, RowRange region, int dy)
{
    const Cells& last = *m_lastCells;
    // Rows whose counterpart `dy` farther down is inside the region too: with 60 to 800 and a dy
    // of 200, those from 60 to 600.
    const RowRange overlap{std::max(region.start, region.start - dy), std::min(region.end, region.end - dy)};

    ++m_movedShots;
    for (int band = 0; band < bandCount; ++band) {
        int counted = 0;
        int still = 0;
        int moved = 0;
        for (int row = overlap.start; row < overlap.end; ++row) {
            if (!cells[row].isDetailed(band) && !last[row].isDetailed(band)
                && !last[row + dy].isDetailed(band))
                continue;
            ++counted;
            still += cells[row].cellMatches(last[row], band);
            moved += cells[row].cellMatches(last[row + dy], band);
        }
        // Sameness in place isn't enough: a band of evenly repeated content matches both in place
        // and moved, which tells nothing. Of 100 counted rows, at least 90 have to be still and at
        // most 49 moved.
        if (counted >= leastRowsToJudgeABand && still * 100 >= counted * stillRowsPercent
            && moved * 2 < counted)
            ++m_stayed[band];
    }
}

/// The page is still just the first frame.
void ScrollStitcher::cutHeaderAndFooter(RowRange region)
{
    m_header = m_rows.takeFirst(region.start);
    m_footer = m_rows.takeLast(m_first.height - region.end);
    // The header's rows are gone from m_rows, so with a header of 60 the frame's row 60 is now row
    // 0 there.
    m_lastTop = -region.start;
    m_firstRows = {0, m_rows.size()};
}

/// Gives the number of rows that the page grew by.
int ScrollStitcher::place(const Frame& frame, RowRange region, int dy)
{
    const int sizeBefore = m_rows.size();
    m_lastDy = dy;
    m_lastTop += dy;
    // The region begins above row 0, so the page grows at the top, and everything counted from row
    // 0 moves down with it. With m_lastTop at -110 and region.start at 60, 50 rows are added and
    // m_lastTop becomes -60.
    if (const int missing = -(m_lastTop + region.start); missing > 0) {
        m_rows.prepend(missing);
        m_lastTop += missing;
        m_firstRows = {m_firstRows.start + missing, m_firstRows.end + missing};
    }

    for (int row = region.start; row < region.end && m_lastTop + row <= m_rows.size(); ++row) {
        const int target = m_lastTop + row;
        if (target == m_rows.size())
            m_rows.append(1);
        // Shadows and floating controls lie near the edges, so the middle of a frame is preferred.
        const int quality = std::min(row - region.start, region.end - 1 - row);
        // Unseen rows have quality -1 and lose to any other; on a tie the earlier pixels stay.
        if (m_rows.at(target).quality < quality)
            m_rows.set(target, {frame.row(row).toByteArray(), quality});
    }
    return m_rows.size() - sizeBefore;
}

int ScrollStitcher::height() const
{
    return static_cast<int>(m_header.size() + m_footer.size()) + m_rows.size();
}

Bands ScrollStitcher::fixedColumns() const
{
    // Before the second noted move the loop body doesn't run, and no band is marked. After two
    // moves a band must have stayed in both, after ten in at least seven.
    Bands fixed;
    for (int band = 0; band < bandCount && m_movedShots >= leastMovedShots; ++band)
        fixed[band] = m_stayed[band] * 100 >= m_movedShots * stillShotsPercent;
    return fixed;
}

/// A row from a later frame shows some other part of the sidebar: it gets the first frame's, or none.
void ScrollStitcher::paintFixedColumns(QByteArray& row, int index, Bands fixed) const
{
    const QByteArray source = m_firstRows.contains(index)
        ? m_first.row(static_cast<int>(m_header.size()) + index - m_firstRows.start).toByteArray()
        : QByteArray(m_first.width, white);
    for (int band = 0; band < bandCount; ++band) {
        const int start = bandStart(band, m_first.width);
        if (fixed[band])
            std::copy_n(source.begin() + start, bandStart(band + 1, m_first.width) - start,
                        row.begin() + start);
    }
}

QCoro::Generator<QByteArray> ScrollStitcher::pageRows() const
{
    for (QByteArray row : m_header)
        co_yield row;

    const Bands fixed = fixedColumns();
    for (int index = 0; index < m_rows.size(); ++index) {
        // A copy, so that the painting leaves the stored page alone.
        QByteArray row = m_rows.at(index).pixels;
        if (row.isEmpty())
            continue;
        if (fixed.any())
            paintFixedColumns(row, index, fixed);
        co_yield row;
    }

    for (QByteArray row : m_footer)
        co_yield row;
}

QCoro::Generator<QImage> ScrollStitcher::pageImages(int maxHeight) const
{
    QByteArrayList pending;
    for (const QByteArray& row : pageRows()) {
        pending.append(row);
        if (pending.size() <= maxHeight)
            continue;

        // One row more than fits has been gathered, so pending[maxHeight] exists; row `cut` opens
        // the next image. With a maxHeight of 1000 and row 940 the last quiet one, 940 rows go out
        // and 61 stay. When none from 500 on is quiet, 1000 go out.
        int cut = maxHeight;
        while (cut >= maxHeight / 2 && !isQuiet(pending[cut]))
            --cut;
        if (cut < maxHeight / 2)
            cut = maxHeight;
        co_yield image(pending.first(cut), m_first.width);
        pending.remove(0, cut);
    }
    if (!pending.isEmpty())
        co_yield image(pending, m_first.width);
}

} // namespace quorvel
