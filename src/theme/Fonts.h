#pragma once

#include <QFont>

/// The desktop's interface font in the sizes that the views use. One point is one logical pixel.
namespace quorvel::Fonts {

QFont system(int size, QFont::Weight weight = QFont::Normal);
QFont monospaced(int size, QFont::Weight weight = QFont::Normal);

QFont title2(QFont::Weight weight = QFont::Normal);
QFont title3(QFont::Weight weight = QFont::Normal);
QFont headline();
QFont body(QFont::Weight weight = QFont::Normal);
QFont callout(QFont::Weight weight = QFont::Normal);
QFont subheadline(QFont::Weight weight = QFont::Normal);
QFont caption(QFont::Weight weight = QFont::Normal);

/// The font with `tracking` points added between its letters.
QFont tracked(QFont font, double tracking);

} // namespace quorvel::Fonts
