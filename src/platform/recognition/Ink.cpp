#include "platform/recognition/Ink.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quorvel::recognition {
namespace {

constexpr int white = 255;

/// The median of a fixed number of grey levels, kept up to date while they are exchanged one by one.
class RunningMedian {
public:
    RunningMedian(int count, uchar level)
        : m_half(count / 2)
        , m_median(level)
    {
        m_counts[level] = count;
    }

    void exchange(uchar leaving, uchar entering)
    {
        if (leaving == entering)
            return;
        --m_counts[leaving];
        ++m_counts[entering];
        m_darker += int(entering < m_median) - int(leaving < m_median);
    }

    int value()
    {
        while (m_darker > m_half)
            m_darker -= m_counts[--m_median];
        while (m_darker + m_counts[m_median] <= m_half)
            m_darker += m_counts[m_median++];
        return m_median;
    }

private:
    std::array<int, white + 1> m_counts{};
    int m_half;
    int m_median;
    int m_darker = 0; ///< how many levels lie below m_median
};

uchar againstBackground(int level, int background)
{
    return white - std::abs(level - background) * white / std::max(background, white - background);
}

} // namespace

QImage inkOnWhite(const QImage& grey, int top, int bottom, int radius)
{
    const int width = grey.width();
    QImage ink(width, bottom - top, QImage::Format_Grayscale8);
    std::vector<const uchar*> window;
    for (int y = top; y < bottom; ++y) {
        // Every other row tells the background as well as all of them.
        window.clear();
        for (int row = y - radius; row <= y + radius; row += 2)
            window.push_back(grey.constScanLine(std::clamp(row, 0, grey.height() - 1)));

        RunningMedian background(int(window.size()) * (2 * radius + 1), white);
        for (const uchar* row : window) {
            for (int x = -radius; x <= radius; ++x)
                background.exchange(white, row[std::clamp(x, 0, width - 1)]);
        }

        const uchar* const source = grey.constScanLine(y);
        uchar* const target = ink.scanLine(y - top);
        for (int x = 0; x < width; ++x) {
            target[x] = againstBackground(source[x], background.value());
            const int leaving = std::max(x - radius, 0);
            const int entering = std::min(x + radius + 1, width - 1);
            for (const uchar* row : window)
                background.exchange(row[leaving], row[entering]);
        }
    }
    return ink;
}

} // namespace quorvel::recognition
