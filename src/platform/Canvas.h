#pragma once

#include <QColor>
#include <QPainterPath>
#include <QTransform>

namespace quorvel {

/// A path that drawings place again and again, such as a digit. Its key stands for its shape, so that a file
/// can keep it once for all its places.
class Figure {
public:
    explicit Figure(QPainterPath outline);

    const QPainterPath& outline() const { return m_outline; }
    const QByteArray& key() const { return m_key; }

private:
    QPainterPath m_outline;
    QByteArray m_key;
};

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
    /// Fills a figure moved, turned and sized by `placing`.
    virtual void fillFigure(const Figure& figure, const QTransform& placing, const QColor& color)
    {
        fill(placing.map(figure.outline()), color);
    }
};

} // namespace quorvel
