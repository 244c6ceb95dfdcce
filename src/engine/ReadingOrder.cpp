#include "engine/ReadingOrder.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace quorvel {
namespace {

/// In line heights, from centre to centre.
constexpr double widestLinePitch = 2.6;
constexpr double sameRowTolerance = 0.5;

/// Lines that follow each other down a column.
struct Block {
    QList<qsizetype> lines;
    QRectF bounds;
};

enum class Direction { up = -1, down = 1 };

/// The line next above or below, unless it is far away or shares that place with another.
std::optional<qsizetype> onlyNeighbour(const QList<QRectF>& lines, qsizetype index, Direction direction)
{
    const QRectF& line = lines[index];
    std::vector<std::pair<double, qsizetype>> near;
    for (qsizetype otherIndex = 0; otherIndex < lines.size(); ++otherIndex) {
        const QRectF& other = lines[otherIndex];
        const double pitch = int(direction) * (other.center().y() - line.center().y());
        const double height = std::max(line.height(), other.height());
        if (pitch > sameRowTolerance * height && pitch < widestLinePitch * height
            && other.left() < line.right() && line.left() < other.right())
            near.emplace_back(pitch, otherIndex);
    }
    std::ranges::sort(near);
    if (near.empty() || (near.size() > 1 && near[1].first - near[0].first < sameRowTolerance * line.height()))
        return std::nullopt;
    return near.front().second;
}

/// Without its rim, a line stays clear of its neighbours in tight setting and on a skewed scan.
QRectF core(const QRectF& line)
{
    const double side = 0.04 * line.width();
    const double rim = 0.25 * line.height();
    return line.adjusted(side, rim, -side, -rim);
}

std::vector<Block> blocksOf(const QList<QRectF>& lines)
{
    std::vector<std::optional<qsizetype>> next(lines.size());
    std::vector<bool> follows(lines.size());
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const auto below = onlyNeighbour(lines, index, Direction::down);
        if (below && onlyNeighbour(lines, *below, Direction::up) == index) {
            next[index] = below;
            follows[*below] = true;
        }
    }

    std::vector<Block> blocks;
    for (qsizetype first = 0; first < lines.size(); ++first) {
        if (follows[first])
            continue;
        Block& block = blocks.emplace_back();
        for (std::optional index = first; index; index = next[*index]) {
            block.lines += *index;
            block.bounds |= core(lines[*index]);
        }
    }
    return blocks;
}

using Side = qreal (QRectF::*)() const;

/// Sorts the blocks along one axis, and tells how many come before the widest gap that none of them spans.
std::optional<size_t> cutAtWidestGap(std::span<Block> blocks, Side start, Side end)
{
    std::ranges::stable_sort(blocks, {}, [start](const Block& block) { return (block.bounds.*start)(); });
    std::optional<size_t> cut;
    double widest = 0;
    double reached = (blocks.front().bounds.*end)();
    for (size_t index = 1; index < blocks.size(); ++index) {
        if (const double gap = (blocks[index].bounds.*start)() - reached; gap > widest) {
            widest = gap;
            cut = index;
        }
        reached = std::max(reached, (blocks[index].bounds.*end)());
    }
    return cut;
}

/// Columns go from left to right and anything else from the top down.
void arrange(std::span<Block> all)
{
    std::vector<std::span<Block>> pending{all};
    while (!pending.empty()) {
        const std::span<Block> blocks = pending.back();
        pending.pop_back();
        if (blocks.size() < 2)
            continue;
        auto cut = cutAtWidestGap(blocks, &QRectF::left, &QRectF::right);
        if (!cut)
            cut = cutAtWidestGap(blocks, &QRectF::top, &QRectF::bottom);
        pending.push_back(blocks.first(cut.value_or(1)));
        pending.push_back(blocks.subspan(cut.value_or(1)));
    }
}

} // namespace

QList<qsizetype> readingOrder(const QList<QRectF>& lines)
{
    std::vector<Block> blocks = blocksOf(lines);
    arrange(blocks);

    QList<qsizetype> order;
    for (const Block& block : blocks)
        order += block.lines;
    return order;
}

} // namespace quorvel
