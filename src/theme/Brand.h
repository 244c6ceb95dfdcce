#pragma once

#include <QColor>
#include <QLinearGradient>

#include <functional>

namespace quorvel {

/// A colour that is looked up at each painting, so that it follows the appearance. Every function of Brand is
/// one.
using DynamicColor = std::function<QColor()>;

/// The colour with its own opacity multiplied by `opacity`.
QColor withOpacity(QColor color, double opacity);
/// The colour at `share` of the way between two others, for animations.
QColor blend(const QColor& from, const QColor& to, double share);

/// The palette of every view, in the appearance in effect. Ask while painting and keep nothing:
/// all windows are repainted when the appearance changes.
namespace Brand {

bool isDark();
/// For followAppearance(), which also repaints.
void setDark(bool dark);

QColor teal();
QColor deepTeal();
QLinearGradient gradient(const QRectF& filled);

QColor tint();
QColor onTint(); ///< text on a fill of tint()
QColor cream();
QColor sidebar();
QColor paper();
QColor cardShadow();
QColor wash();
QColor rowSelected();
QColor rowHover();
QColor hairline();

// Text and lines, from the strongest to the faintest.
QColor primary();
QColor secondary();
QColor tertiary();
QColor separator();

QColor control(); ///< the face of buttons, menus and tooltips
QColor outline(); ///< the edge of those
QColor orange();
QColor red();

} // namespace Brand

} // namespace quorvel
