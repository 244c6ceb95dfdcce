#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace quorvel::stitching {

/// One screenshot in grey: a byte for each pixel, row by row from the top, 0 for black.
struct Frame {
    int width = 0;
    int height = 0;
    QByteArray pixels;

    /// None for a null image.
    static std::optional<Frame> fromImage(const QImage& image);

    QByteArrayView row(int index) const { return {pixels.constData() + qsizetype{index} * width, width}; }
};

/// The rows from `start` up to, but not including, `end`.
struct RowRange {
    int start = 0;
    int end = 0;

    int length() const { return end - start; }
    bool contains(int row) const { return row >= start && row < end; }
};

} // namespace quorvel::stitching
