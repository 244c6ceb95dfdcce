/*
 * Draws any stretch of an endless page from its row numbers alone, so pictures that overlap agree
 * on the rows they share.
 */
#include "support/TallPicture.h"

#include <QRandomGenerator>

#include <algorithm>

namespace quorvel::test {

QImage tallPicture(int width, int firstRow, int height, quint32 seed)
{
    constexpr int lineHeight = 20;
    constexpr int leading = 5;
    constexpr int paper = 250;

    QImage picture(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar* pixels = picture.scanLine(y);
        std::fill_n(pixels, width, paper);
        // Counted from the top of the page: row 43 is 3 rows into its line and blank, row 47 is 7
        // in and drawn.
        const auto row = static_cast<quint32>(firstRow + y);
        if (row % lineHeight < leading)
            continue;

        // Seeded by line, so blots keep their edges from row to row, while the strokes inside them
        // are seeded by row.
        QRandomGenerator words({seed, row / lineHeight});
        QRandomGenerator strokes({seed, row, 0U});
        for (int x = words.bounded(10); x < width; x += words.bounded(6, 14)) {
            const int inkiness = strokes.bounded(1, 8);
            for (const int end = std::min(x + words.bounded(10, 70), width); x < end; ++x)
                pixels[x] = strokes.bounded(10) < inkiness ? 20 : paper;
        }
    }
    return picture;
}

} // namespace quorvel::test
