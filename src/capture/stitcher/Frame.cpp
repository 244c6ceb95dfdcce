#include "capture/stitcher/Frame.h"

#include <algorithm>

namespace quorvel::stitching {

std::optional<Frame> Frame::fromImage(const QImage& image)
{
    // Qt's own conversion to grey goes through colour spaces, and takes several times as long.
    const QImage colors = image.convertToFormat(QImage::Format_RGB32);
    if (colors.isNull())
        return std::nullopt;

    Frame frame{colors.width(), colors.height(),
                QByteArray(qsizetype{colors.width()} * colors.height(), Qt::Uninitialized)};
    char* grey = frame.pixels.data();
    for (int y = 0; y < frame.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(colors.constScanLine(y));
        grey = std::transform(line, line + frame.width, grey,
                              [](QRgb color) { return static_cast<char>(qGray(color)); });
    }
    return frame;
}

} // namespace quorvel::stitching
