#include "platform/recognition/Ink.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace quorvel::recognition {
namespace {

constexpr int white = 255;

// Grey levels.
constexpr int sameLevelTolerance = 8;
constexpr int faintestTrace = 20;
constexpr int faintestText = 48;

// Pixels of an ordinary screen.
constexpr int shortestPlainRun = 48; ///< longer than any stroke of a letter
constexpr int tallestLine = 100;
constexpr int thickestRule = 1;
constexpr int widestStroke = 4;
constexpr int medianRadius = 12;
constexpr int samplesBeside = 16;

constexpr int leastLikeSamples = 3;

bool isSameLevel(int one, int other)
{
    return std::abs(one - other) <= sameLevelTolerance;
}

/// The median level around any place, worked out for a few pixels at a time and only where it is asked for.
class LocalMedian {
public:
    LocalMedian(const QImage& grey, int radius)
        : m_grey(grey)
        , m_radius(radius)
        , m_cellSize(radius / 2)
        , m_columns(grey.width() / m_cellSize + 1)
        , m_cells(size_t(m_columns) * (grey.height() / m_cellSize + 1))
    {
    }

    int at(int x, int y)
    {
        std::optional<uchar>& cell = m_cells[size_t(y / m_cellSize) * m_columns + x / m_cellSize];
        if (!cell)
            cell = around(x - x % m_cellSize + m_cellSize / 2, y - y % m_cellSize + m_cellSize / 2);
        return *cell;
    }

private:
    uchar around(int centreX, int centreY) const
    {
        constexpr int samplesEachWay = 4;
        std::array<uchar, (2 * samplesEachWay + 1) * (2 * samplesEachWay + 1)> samples;
        auto sample = samples.begin();
        for (int down = -samplesEachWay; down <= samplesEachWay; ++down) {
            const uchar* const row = m_grey.constScanLine(
                std::clamp(centreY + down * m_radius / samplesEachWay, 0, m_grey.height() - 1));
            for (int across = -samplesEachWay; across <= samplesEachWay; ++across)
                *sample++
                    = row[std::clamp(centreX + across * m_radius / samplesEachWay, 0, m_grey.width() - 1)];
        }
        const auto middle = samples.begin() + samples.size() / 2;
        std::ranges::nth_element(samples, middle);
        return *middle;
    }

    const QImage& m_grey;
    int m_radius;
    int m_cellSize;
    int m_columns;
    std::vector<std::optional<uchar>> m_cells;
};

/// Finds how far each pixel is from its background. Long level runs are plain: paper, a panel or a rule. What
/// lies between two of them, one above and one below, stands on their level. Elsewhere, as on a photograph or
/// on grainy paper, the local median has to serve.
class Contrast {
public:
    Contrast(const QImage& grey, double scale)
        : m_pixels(grey.constBits())
        , m_stride(grey.bytesPerLine())
        , m_height(grey.height())
        , m_scale(scale)
        , m_median(grey, qRound(medianRadius * scale))
        , m_result(grey.size(), QImage::Format_Grayscale8)
    {
        m_result.fill(0);
        std::vector<int> firstUnplain(grey.width(), 0);
        std::vector<uchar> isPlain(grey.width());
        for (int y = 0; y <= m_height; ++y) {
            markPlainRuns(y, isPlain);
            for (int x = 0; x < std::ssize(isPlain); ++x) {
                if (!isPlain[x])
                    continue;
                if (firstUnplain[x] < y)
                    measure(x, firstUnplain[x], y);
                firstUnplain[x] = y + 1;
            }
        }
    }

    QImage result() const { return m_result; }

private:
    int level(int x, int y) const { return m_pixels[y * m_stride + x]; }

    void markPlainRuns(int y, std::vector<uchar>& isPlain) const
    {
        const int width = int(isPlain.size());
        if (y == m_height) {
            std::ranges::fill(isPlain, true);
            return;
        }
        for (int start = 0, end = 0; start < width; start = end) {
            while (end < width && isSameLevel(level(end, y), level(start, y)))
                ++end;
            std::fill(isPlain.begin() + start, isPlain.begin() + end,
                      end - start >= shortestPlainRun * m_scale);
        }
    }

    /// Whether the pixel lies within a run of its level that is wider than a stroke of a letter.
    bool isBroaderThanAStroke(int x, int y) const
    {
        const int width = m_result.width();
        const int own = level(x, y);
        const auto isBroad = [&](int start, int end) { return end - start > widestStroke * m_scale; };
        int start = x, end = x + 1;
        while (start > 0 && !isBroad(start, end) && isSameLevel(level(start - 1, y), own))
            --start;
        while (end < width && !isBroad(start, end) && isSameLevel(level(end, y), own))
            ++end;
        return isBroad(start, end);
    }

    /// The level of the plain pixel in row `y`, unless it is only a rule. Where a stroke crosses a rule, as a
    /// descender crosses an underline, the rule seems thicker in the stroke's columns alone.
    std::optional<int> panelLevel(int x, int y, int away) const
    {
        const int beyond = y + away * qRound(thickestRule * m_scale);
        if (beyond < 0 || beyond >= m_height || !isSameLevel(level(x, y), level(x, beyond))
            || !isBroaderThanAStroke(x, beyond))
            return std::nullopt;
        return level(x, y);
    }

    /// Whether a column passes from one level to the other without a letter's stroke on the way.
    bool isSteady(int x, int top, int bottom, int from, int to) const
    {
        for (int y = top; y < bottom; from = level(x, y++)) {
            if (!isSameLevel(level(x, y), std::clamp(level(x, y), std::min(from, to), std::max(from, to))))
                return false;
        }
        return true;
    }

    /// Of the panels above and below a pixel, the one that shows more between the letters beside it.
    int backgroundAmong(std::optional<int> above, std::optional<int> below, int x, int y)
    {
        if (!above && !below)
            return m_median.at(x, y);
        int likeAbove = 0, likeBelow = 0;
        for (int step = -samplesBeside; step <= samplesBeside; ++step) {
            const int beside = level(std::clamp(x + int(step * m_scale), 0, m_result.width() - 1), y);
            likeAbove += above && isSameLevel(beside, *above);
            likeBelow += below && isSameLevel(beside, *below);
        }
        if (std::max(likeAbove, likeBelow) < leastLikeSamples)
            return m_median.at(x, y);
        return likeAbove >= likeBelow ? *above : *below;
    }

    void measure(int x, int top, int bottom)
    {
        const auto above = panelLevel(x, top - 1, -1);
        const auto below = panelLevel(x, bottom, 1);
        if (above && below && isSteady(x, top, bottom, *above, *below))
            return; // The rounded corner of a panel.
        if (top > 0 && bottom < m_height
            && isSteady(x, top, bottom + 1, level(x, top - 1), level(x, top - 1)))
            return; // The upright of a grid.

        const bool isOnPanel
            = above && below && isSameLevel(*above, *below) && bottom - top <= tallestLine * m_scale;
        uchar* const result = m_result.bits();
        for (int y = top; y < bottom; ++y)
            result[y * m_result.bytesPerLine() + x]
                = std::abs(level(x, y) - (isOnPanel ? *above : backgroundAmong(above, below, x, y)));
    }

    const uchar* m_pixels;
    qsizetype m_stride;
    int m_height;
    double m_scale;
    LocalMedian m_median;
    QImage m_result;
};

/// Stretches each letter to full black by itself, or grey text beside black text would be taken for paper.
/// Shapes too faint to be letters are left out.
QImage blackened(QImage contrast)
{
    QImage ink(contrast.size(), QImage::Format_Grayscale8);
    ink.fill(white);
    const QRect bounds = contrast.rect();
    const qsizetype stride = ink.bytesPerLine();
    uchar* const source = contrast.bits();
    uchar* const target = ink.bits();

    struct Trace {
        QPoint place;
        int strength;
    };
    std::vector<Trace> shape;
    const auto take = [&](QPoint place) {
        if (uchar& strength = source[place.y() * stride + place.x()]; strength >= faintestTrace)
            shape.push_back({place, std::exchange(strength, 0)});
    };
    for (int y = 0; y < bounds.height(); ++y) {
        for (int x = 0; x < bounds.width(); ++x) {
            shape.clear();
            take({x, y});
            int strongest = 0;
            for (size_t index = 0; index < shape.size(); ++index) {
                const auto [place, strength] = shape[index];
                strongest = std::max(strongest, strength);
                for (const QPoint step :
                     {QPoint(-1, -1), {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}) {
                    if (bounds.contains(place + step))
                        take(place + step);
                }
            }
            if (strongest < faintestText)
                continue;
            for (const auto& [place, strength] : shape)
                target[place.y() * stride + place.x()] = white - strength * white / strongest;
        }
    }
    return ink;
}

} // namespace

QImage inkOnWhite(const QImage& grey, int top, int bottom, double scale)
{
    // The neighbouring rows tell what the first and the last lines stand on.
    const int margin = qRound(2 * medianRadius * scale);
    const QRect seen = QRect(0, top - margin, grey.width(), bottom - top + 2 * margin) & grey.rect();
    const QImage contrast = Contrast(grey.copy(seen), scale).result();
    return blackened(contrast.copy(0, top - seen.top(), grey.width(), bottom - top));
}

} // namespace quorvel::recognition
