#pragma once

#include <QList>
#include <QRectF>
#include <QStringView>

namespace quorvel {

struct PlacedCharacter {
    char32_t code = 0;
    QRectF box = {};
};

bool isRightToLeft(char32_t code);

/// Whether a line, in either order, is set from right to left as a whole: whether it has at least as many
/// Arabic and Hebrew letters as letters that go from left to right, and some.
bool readsRightToLeft(QStringView line);

/// Turns a line that is given as it stands on the page, from left to right, into the order in which it is
/// typed. Arabic and Hebrew are reversed, but not the numbers and Latin words within them.
void putInLogicalOrder(QList<PlacedCharacter>& line);

} // namespace quorvel
