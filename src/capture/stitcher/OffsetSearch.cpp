/*
 * Slides the newer cells over the older ones and gives the offset at which the largest share of
 * detailed cells agrees. Search turns the two regions into a range of offsets and scores them;
 * ranked sorts the scores, and accepted decides whether the winner is clear enough. shift ties
 * them together: a strict coarse search around the expected offset, then a more lenient one over
 * the whole range, then a fine pass around the winner. Nothing is kept between calls.
 */
#include "capture/stitcher/OffsetSearch.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace quorvel::stitching {
namespace {

// Above leastOverlap, so that there are offsets other than 0 to try: two regions from 0 to 17
// allow -1 to 1.
constexpr int shortestRegion = 17;
constexpr int leastOverlap = 16;
constexpr int overlapDivisor = 8;

constexpr quint8 meanTolerance = 8;
constexpr quint8 contrastTolerance = 28;

constexpr int nearReach = 120;
constexpr double requiredScoreNear = 0.85;
constexpr double requiredScoreAnywhere = 0.4;
/// Closer offsets than this belong to the same, smeared, peak.
constexpr int rivalDistance = 31;
constexpr double requiredLead = 0.12;
constexpr int refinementReach = 3;

struct Sampling {
    int rowStep;
    int leastCompared;
};
constexpr Sampling coarse{.rowStep = 3, .leastCompared = 21};
constexpr Sampling fine{.rowStep = 1, .leastCompared = 48};

struct Candidate {
    int offset;
    double score;
};

quint8 difference(quint8 a, quint8 b)
{
    return std::max(a, b) - std::min(a, b);
}

class Search {
public:
    Search(const Cells& older, RowRange oldRegion, const Cells& newer, RowRange newRegion, Bands skipping)
        : m_older(older)
        , m_newer(newer)
        , m_oldRegion(oldRegion)
        , m_newRegion(newRegion)
    {
        const int overlap
            = std::max(leastOverlap, std::min(oldRegion.length(), newRegion.length()) / overlapDivisor);
        // At either end of the range exactly `overlap` rows still face each other. Two regions
        // from 0 to 800 need 100, so offsets run from -700 to 700.
        m_lowest = oldRegion.start - newRegion.end + overlap;
        m_highest = oldRegion.end - newRegion.start - overlap;
        for (int band = 0; band < bandCount; ++band)
            m_looksAt[band] = !skipping[band];
    }

    /// The best first; among equals, the smaller offset.
    std::vector<Candidate> ranked(int first, int last, Sampling sampling) const
    {
        std::vector<Candidate> candidates;
        for (int offset = std::max(first, m_lowest); offset <= std::min(last, m_highest); ++offset) {
            if (const std::optional<double> value = score(offset, sampling))
                candidates.push_back({offset, *value});
        }
        std::ranges::stable_sort(candidates, std::greater(), &Candidate::score);
        return candidates;
    }

    std::vector<Candidate> rankedEverywhere() const { return ranked(m_lowest, m_highest, coarse); }

private:
    /// The share of the detailed cells that agree.
    std::optional<double> score(int offset, Sampling sampling) const
    {
        int compared = 0;
        int matched = 0;
        const int end = std::min(m_newRegion.end, m_oldRegion.end - offset);
        for (int row = std::max(m_newRegion.start, m_oldRegion.start - offset); row < end;
             row += sampling.rowStep) {
            const Cells::Row& a = m_newer[row];
            const Cells::Row& b = m_older[row + offset];
            // Bytes and no branches, so that the compiler does sixteen bands at a time.
            quint8 comparedInRow = 0;
            quint8 matchedInRow = 0;
            for (int band = 0; band < bandCount; ++band) {
                // Cells that are flat on both sides have no vote, or empty background would agree
                // at nearly any offset.
                const quint8 counts
                    = m_looksAt[band] & (std::max(a.contrast[band], b.contrast[band]) > Cells::flatContrast);
                comparedInRow += counts;
                matchedInRow += counts & (difference(a.mean[band], b.mean[band]) <= meanTolerance)
                    & (difference(a.contrast[band], b.contrast[band]) <= contrastTolerance);
            }
            compared += comparedInRow;
            matched += matchedInRow;
        }
        // Too few cells prove nothing, however well they agree; this also keeps the division from
        // meeting 0.
        if (compared < sampling.leastCompared)
            return std::nullopt;
        return static_cast<double>(matched) / compared;
    }

    // Only references, so both Cells must outlive the search.
    const Cells& m_older;
    const Cells& m_newer;
    RowRange m_oldRegion;
    RowRange m_newRegion;
    int m_lowest = 0;
    int m_highest = 0;
    std::array<quint8, bandCount> m_looksAt{};
};

/// The best offset, when it scores enough and no distant one comes close, as on repetitive content.
std::optional<int> accepted(const std::vector<Candidate>& ranked, double requiredScore)
{
    if (ranked.empty() || ranked.front().score < requiredScore)
        return std::nullopt;
    const Candidate best = ranked.front();
    // The list is sorted, so the first distant candidate is the strongest one. With 0.90 at offset
    // 200, a 0.88 at 203 is passed over, but a 0.80 at 260 leaves a lead of only 0.10, and there
    // is no answer.
    const auto rival = std::ranges::find_if(
        ranked, [&](Candidate other) { return std::abs(other.offset - best.offset) >= rivalDistance; });
    if (rival != ranked.end() && best.score - rival->score < requiredLead)
        return std::nullopt;
    return best.offset;
}

} // namespace

std::optional<int> shift(const Cells& older, RowRange oldRegion, const Cells& newer, RowRange newRegion,
                         int near, Bands skipping)
{
    if (oldRegion.length() < shortestRegion || newRegion.length() < shortestRegion)
        return std::nullopt;

    const Search search(older, oldRegion, newer, newRegion, skipping);
    std::optional<int> offset;
    // Rivals outside this window go unseen, which the higher required score makes up for.
    if (near != 0)
        offset = accepted(search.ranked(near - nearReach, near + nearReach, coarse), requiredScoreNear);
    if (!offset)
        offset = accepted(search.rankedEverywhere(), requiredScoreAnywhere);
    if (!offset)
        return std::nullopt;

    // The coarse pass compared one row in three; this one compares them all. No score is required
    // here, and when no offset has enough detailed cells the coarse answer stands.
    const std::vector<Candidate> refined
        = search.ranked(*offset - refinementReach, *offset + refinementReach, fine);
    return refined.empty() ? *offset : refined.front().offset;
}

} // namespace quorvel::stitching
