#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

#include <array>
#include <optional>

namespace quorvel {

enum class HighlightStyle { rectangle, rounded, pill, marker };

inline constexpr std::array allHighlightStyles
    = {HighlightStyle::rectangle, HighlightStyle::rounded, HighlightStyle::pill, HighlightStyle::marker};

/// The name under which the style is stored.
QString rawValue(HighlightStyle style);
std::optional<HighlightStyle> highlightStyleFromRawValue(const QString& text);

/// A sample of the style for menus, 40 by 16 points.
QPixmap preview(HighlightStyle style, const QColor& color, double devicePixelRatio);

} // namespace quorvel
