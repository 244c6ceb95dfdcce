#pragma once

#include <QPainter>
#include <QPainterPath>

namespace quorvel {

/// The corner radius that makes any rectangle a capsule, and a square a circle.
inline constexpr double capsuleRadius = 1e6;

/// A rectangle with continuous corners: they ease into the sides instead of meeting them as quarter circles.
QPainterPath roundedRect(const QRectF& rect, double radius);

// These paint antialiased and leave the painter's state as it was.
void fillRounded(QPainter& painter, const QRectF& rect, double radius, const QBrush& brush);
/// The stroke lies wholly inside the shape. `dashes` are lengths in points, on and off in turn.
void strokeRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color,
                   double width = 1, const QList<double>& dashes = {});
/// One line of plain text, centred vertically and shortened with an ellipsis when it is too long.
void drawTextLine(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                  const QColor& color, Qt::Alignment alignment = Qt::AlignLeft,
                  Qt::TextElideMode elision = Qt::ElideMiddle);

/// The room that drawTextLine() needs for the whole text.
QSize textSize(const QString& text, const QFont& font);

} // namespace quorvel
