#pragma once

#include "platform/Canvas.h"

#include <QImage>
#include <QPainter>

namespace quorvel {

/// Draws into a transparent picture whose origin is its lower left corner.
class ImageCanvas final : public Canvas {
public:
    ImageCanvas(QSizeF size, double devicePixelRatio);

    void save() override;
    void restore() override;
    void setBlendMode(BlendMode mode) override;
    void clip(const QPainterPath& path) override;
    void fill(const QPainterPath& path, const QColor& color) override;
    void stroke(const QPainterPath& path, const QColor& color, double width) override;

    QImage image() const { return m_image.copy(); }

private:
    QImage m_image;
    QPainter m_painter;
};

} // namespace quorvel
