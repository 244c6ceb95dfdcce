#pragma once

#include <QStyleOptionSlider>

/// The part of Style that makes a scroll bar a slim handle, with neither arrows nor track.
namespace quorvel::StyleScrollBars {

QRect partRect(const QStyleOptionSlider& bar, QStyle::SubControl part);
void paint(QPainter& painter, const QStyleOptionSlider& bar);

} // namespace quorvel::StyleScrollBars
