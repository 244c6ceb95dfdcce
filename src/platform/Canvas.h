#pragma once

#include <QColor>
#include <QPainterPath>

namespace quorvel {

/// Something that takes vector drawing. Lengths are points, y points up, and the inside of a path is decided
/// by the non-zero winding rule.
class Canvas {
public:
    enum class BlendMode { normal, multiply };

    virtual ~Canvas() = default;

    /// Keep and bring back the blend mode and the clip.
    virtual void save() = 0;
    virtual void restore() = 0;

    virtual void setBlendMode(BlendMode mode) = 0;
    virtual void clip(const QPainterPath& path) = 0;
    virtual void fill(const QPainterPath& path, const QColor& color) = 0;
    virtual void stroke(const QPainterPath& path, const QColor& color, double width) = 0;
};

} // namespace quorvel
