#include "platform/recognition/Bands.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace quorvel::recognition {
namespace {

constexpr int cellWidth = 4;
/// Smaller steps between neighbouring pixels are the grain of paper or of compression.
constexpr int leastContrast = 16;
/// How far an edge may stray from the row that would share the work evenly.
constexpr int reach = 50;
/// The rows that an edge may climb from one cell to the next, and that it tries to keep clear on either side.
constexpr int clearance = 3;
constexpr int climbingCost = 2;

/// How much text there is in each row of each few columns: the number of steps from one pixel to the next.
class Detail {
public:
    explicit Detail(const QImage& grey)
        : m_columns((grey.width() + cellWidth - 1) / cellWidth)
        , m_cells(size_t(m_columns) * grey.height())
        , m_totals(grey.height())
    {
        const int width = grey.width();
        int total = 0;
        for (int y = 0; y < rows(); ++y) {
            const uchar* const pixels = grey.constScanLine(y);
            for (int x = 1; x < width; ++x) {
                if (std::abs(pixels[x] - pixels[x - 1]) >= leastContrast) {
                    ++m_cells[size_t(y) * m_columns + x / cellWidth];
                    ++total;
                }
            }
            m_totals[y] = total;
        }
    }

    int columns() const { return m_columns; }
    int rows() const { return int(m_totals.size()); }
    bool isBlank() const { return m_totals.empty() || m_totals.back() == 0; }

    /// The row that has this share of all detail above it.
    int rowAfter(double share) const
    {
        return int(std::ranges::lower_bound(m_totals, int(share * m_totals.back())) - m_totals.begin());
    }

    /// The harm of cutting here: much within a letter, a little close to one.
    int cuttingCost(int column, int row) const
    {
        int cost = 0;
        for (int y = std::max(row - clearance, 0); y < std::min(row + clearance, rows()); ++y) {
            const int distance = y < row ? row - 1 - y : y - row;
            cost += m_cells[size_t(y) * m_columns + column] << 2 * (clearance - distance);
        }
        return cost;
    }

private:
    int m_columns;
    std::vector<uchar> m_cells;
    std::vector<int> m_totals; ///< of each row and all above it
};

/// The cheapest way across the picture within the rows from `top` up to `bottom`.
QList<int> cheapestEdge(const Detail& detail, int top, int bottom)
{
    const int height = bottom - top;
    std::vector<int> costs(height);
    for (int row = 0; row < height; ++row)
        costs[row] = std::abs(row - height / 2);

    std::vector<std::vector<int>> cameFrom(detail.columns(), std::vector<int>(height));
    for (int column = 0; column < detail.columns(); ++column) {
        const std::vector<int> before = costs;
        for (int row = 0; row < height; ++row) {
            cameFrom[column][row] = row;
            for (int from = std::max(row - clearance, 0); from <= std::min(row + clearance, height - 1);
                 ++from) {
                if (const int cost = before[from] + climbingCost * std::abs(row - from); cost < costs[row]) {
                    costs[row] = cost;
                    cameFrom[column][row] = from;
                }
            }
            costs[row] += detail.cuttingCost(column, top + row);
        }
    }

    QList<int> edge(detail.columns());
    int row = int(std::ranges::min_element(costs) - costs.begin());
    for (int column = detail.columns() - 1; column >= 0; --column) {
        edge[column] = top + row;
        row = cameFrom[column][row];
    }
    return edge;
}

} // namespace

Band::Band(Edge upper, Edge lower)
    : m_upper(std::move(upper))
    , m_lower(std::move(lower))
{
}

QList<Band> Band::cut(const QImage& grey, int count)
{
    const Detail detail(grey);
    if (detail.isBlank())
        return {};

    QList<Band> bands;
    Edge upper(detail.columns(), 0);
    for (int index = 1; index < count; ++index) {
        const int row = detail.rowAfter(double(index) / count);
        if (row - reach <= std::ranges::max(upper) || row + reach >= detail.rows())
            continue;
        const Edge lower = cheapestEdge(detail, row - reach, row + reach);
        bands += Band(std::exchange(upper, lower), lower);
    }
    bands += Band(upper, Edge(detail.columns(), detail.rows()));
    return bands;
}

int Band::top() const
{
    return std::ranges::min(m_upper);
}

int Band::bottom() const
{
    return std::ranges::max(m_lower);
}

void Band::eraseNeighbours(QImage& rows) const
{
    const int firstRow = top();
    for (int y = 0; y < rows.height(); ++y) {
        uchar* const pixels = rows.scanLine(y);
        for (int column = 0; column < m_upper.size(); ++column) {
            const int x = column * cellWidth;
            if (firstRow + y < m_upper[column] || firstRow + y >= m_lower[column])
                std::memset(pixels + x, 0xff, std::min(cellWidth, rows.width() - x));
        }
    }
}

} // namespace quorvel::recognition
