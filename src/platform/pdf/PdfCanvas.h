#pragma once

#include "platform/Canvas.h"

#include <QByteArray>
#include <QMap>

namespace quorvel {

/// Records drawing as the operators of a PDF content stream.
class PdfCanvas final : public Canvas {
public:
    /// Only what lies within `bounds` will show.
    explicit PdfCanvas(const QRectF& bounds);

    void save() override;
    void restore() override;
    void setBlendMode(BlendMode mode) override;
    void clip(const QPainterPath& path) override;
    void fill(const QPainterPath& path, const QColor& color) override;
    void stroke(const QPainterPath& path, const QColor& color, double width) override;

    QRectF bounds() const { return m_bounds; }
    /// Measured from the corner of the bounds, so that the same drawing gives the same bytes wherever it is.
    const QByteArray& operators() const { return m_operators; }
    /// The graphics states that the operators name: the source of each one's dictionary, by its name.
    const QMap<QByteArray, QByteArray>& graphicsStates() const { return m_graphicsStates; }

private:
    void addState(const QByteArray& name, const QByteArray& entries);
    void addColor(const QColor& color, const char* colorOperator);
    void addPath(const QPainterPath& path, const char* paintOperator);
    void addNumber(double number, int decimals);

    QRectF m_bounds;
    QByteArray m_operators;
    QMap<QByteArray, QByteArray> m_graphicsStates;
};

} // namespace quorvel
