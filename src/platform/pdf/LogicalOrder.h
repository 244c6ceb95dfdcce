#pragma once

#include <QList>
#include <QRectF>

namespace quorvel {

struct PlacedCharacter {
    char32_t code = 0;
    QRectF box = {};
};

bool isRightToLeft(char32_t code);

/// Turns a line that is given as it stands on the page, from left to right, into the order in which it is
/// typed. Arabic and Hebrew are reversed, but not the numbers and Latin words within them.
void putInLogicalOrder(QList<PlacedCharacter>& line);

} // namespace quorvel
