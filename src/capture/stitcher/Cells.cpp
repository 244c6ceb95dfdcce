/*
 * Reduces pixel rows to a mean and a contrast per column band, so that rows can be compared by a
 * few numbers and small differences in shade are forgiven. The constructor feeds a frame through
 * append() from top to bottom, which keeps row numbers equal to the frame's. rowMatches() then
 * needs all bands to agree, and gives up at the first that does not.
 */
#include "capture/stitcher/Cells.h"

#include <algorithm>
#include <cstdlib>

namespace quorvel::stitching {
namespace {

constexpr int meanTolerance = 3;
constexpr int contrastTolerance = 8;

} // namespace

bool Cells::Row::hasDetail() const
{
    return std::ranges::max(contrast) > flatContrast;
}

bool Cells::Row::cellMatches(const Row& other, int band) const
{
    return std::abs(mean[band] - other.mean[band]) <= meanTolerance
        && std::abs(contrast[band] - other.contrast[band]) <= contrastTolerance;
}

Cells::Cells(const Frame& frame)
{
    m_rows.reserve(frame.height);
    for (int row = 0; row < frame.height; ++row)
        append(frame.row(row));
}

void Cells::append(QByteArrayView pixels)
{
    const int width = static_cast<int>(pixels.size());
    Row row;
    for (int band = 0; band < bandCount; ++band) {
        const int start = bandStart(band, width);
        const int end = bandStart(band + 1, width);
        // A row narrower than 48 pixels leaves some bands without columns. They keep their zeros,
        // and the division below is spared a zero.
        if (start == end)
            continue;

        int sum = 0;
        quint8 darkest = 255;
        quint8 lightest = 0;
        for (int column = start; column < end; ++column) {
            const auto level = static_cast<quint8>(pixels[column]);
            sum += level;
            darkest = std::min(darkest, level);
            lightest = std::max(lightest, level);
        }
        row.mean[band] = static_cast<quint8>(sum / (end - start));
        // Levels 10, 10, 10 and 70 give a mean of 25 and a contrast of 60.
        row.contrast[band] = lightest - darkest;
    }
    m_rows.append(row);
}

bool Cells::rowMatches(int row, const Cells& other, int otherRow) const
{
    for (int band = 0; band < bandCount; ++band) {
        if (!m_rows[row].cellMatches(other[otherRow], band))
            return false;
    }
    return true;
}

} // namespace quorvel::stitching
