/*
 * Carries out the canvas calls on a QImage through one painter that stays open from construction.
 * The axes are flipped once at the start, so callers draw in points with y upwards.
 */
#include "copies/ImageCanvas.h"

namespace quorvel {

namespace {

QPainterPath withWindingFill(QPainterPath path)
{
    // With the odd-even default of QPainterPath, overlapping parts of one outline would leave
    // holes.
    path.setFillRule(Qt::WindingFill);
    return path;
}

} // namespace

ImageCanvas::ImageCanvas(QSizeF size, double devicePixelRatio)
    : m_image((size * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied)
{
    // Set before the painter begins, so that it works in points: 40 by 16 at a ratio of 2 is 80 by
    // 32 pixels.
    m_image.setDevicePixelRatio(devicePixelRatio);
    m_image.fill(Qt::transparent);
    m_painter.begin(&m_image);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.translate(0, size.height());
    m_painter.scale(1, -1);
}

void ImageCanvas::save()
{
    m_painter.save();
}

void ImageCanvas::restore()
{
    m_painter.restore();
}

void ImageCanvas::setBlendMode(BlendMode mode)
{
    m_painter.setCompositionMode(mode == BlendMode::multiply ? QPainter::CompositionMode_Multiply
                                                             : QPainter::CompositionMode_SourceOver);
}

void ImageCanvas::clip(const QPainterPath& path)
{
    m_painter.setClipPath(withWindingFill(path), Qt::IntersectClip);
}

void ImageCanvas::fill(const QPainterPath& path, const QColor& color)
{
    m_painter.fillPath(withWindingFill(path), color);
}

void ImageCanvas::stroke(const QPainterPath& path, const QColor& color, double width)
{
    m_painter.strokePath(path, QPen(color, width));
}

} // namespace quorvel
