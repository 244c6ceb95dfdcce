#pragma once

#include <QStyleOptionMenuItem>

/// The part of Style that measures and draws menus.
namespace quorvel::StyleMenus {

QSize itemSize(const QStyleOptionMenuItem& item, const QSize& textSize);
void paintItem(QPainter& painter, const QStyleOptionMenuItem& item);
void paintBarItem(QPainter& painter, const QStyleOptionMenuItem& item);

} // namespace quorvel::StyleMenus
