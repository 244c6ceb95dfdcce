#pragma once

#include "theme/Fonts.h"
#include "theme/Label.h"

/// What the web page card and the screen card have in common, so that they look like a pair.
namespace quorvel::CaptureCard {

inline constexpr int cardPadding = 12;
inline constexpr double cardRadius = 12;
inline constexpr int tileSide = 32;
inline constexpr int tilePadding = 7;
inline constexpr double innerRadius = 8;

inline Label* makeCaption(const QString& text)
{
    return new Label(text, Fonts::caption(), Brand::secondary, Label::Overflow::wrap);
}

} // namespace quorvel::CaptureCard
