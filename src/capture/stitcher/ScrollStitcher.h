#pragma once

#include "capture/stitcher/Cells.h"
#include "capture/stitcher/StitchedRows.h"

#include <QCoro/QCoroGenerator>

namespace quorvel {

/// Lays the screenshots of a scrolled window end to end into one tall page. A fixed header and footer appear
/// once, and a sidebar that stays still only beside the first screen. Copies are cheap and independent.
class ScrollStitcher {
public:
    using Frame = stitching::Frame;
    using Cells = stitching::Cells;

    struct Step {
        enum class Kind { moved, started, same, lost, wrongSize };

        Kind kind;
        int dy = 0;    ///< rows moved since the last frame, positive when scrolling down
        int added = 0; ///< rows that the page grew by

        bool operator==(const Step&) const = default;
    };

    /// Only `started` and `moved` change the page. The next frame is compared with the last one that did.
    Step add(const Frame& frame);

    /// In rows, header and footer included.
    int height() const;
    /// The column bands that stay still while the content scrolls.
    stitching::Bands fixedColumns() const;

    // These two make their values as they are asked for, from this stitcher, which must not change meanwhile.
    QCoro::Generator<QByteArray> pageRows() const;
    /// Grey images of at most `maxHeight` rows, cut between lines of text where possible.
    QCoro::Generator<QImage> pageImages(int maxHeight) const;

private:
    using RowRange = stitching::RowRange;

    std::optional<RowRange> movingRegion(const Cells& cells) const;
    std::optional<int> relocate(const Cells& cells, RowRange region, stitching::Bands skipping) const;
    void noteStillBands(const Cells& cells, RowRange region, int dy);
    void cutHeaderAndFooter(RowRange region);
    int place(const Frame& frame, RowRange region, int dy);
    void paintFixedColumns(QByteArray& row, int index, stitching::Bands fixed) const;

    Frame m_first;
    stitching::StitchedRows m_rows;
    QByteArrayList m_header;
    QByteArrayList m_footer;
    bool m_bandsTaken = false; ///< the header and footer have been decided
    RowRange m_firstRows;      ///< those of m_rows that the first frame showed

    std::optional<Cells> m_lastCells;
    int m_lastTop = 0; ///< where the last frame's row 0 lies in m_rows
    int m_lastDy = 0;

    int m_movedShots = 0;
    std::array<int, stitching::bandCount> m_stayed{}; ///< in how many of those each band stayed still
};

} // namespace quorvel
