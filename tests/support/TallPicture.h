#pragma once

#include <QImage>

namespace quorvel::test {

/// Some rows of an endless grey page of word-like blots in lines 20 rows apart, no two lines the same.
/// The first five rows of each line are blank. Another `seed` gives another page.
QImage tallPicture(int width, int firstRow, int height, quint32 seed = 1);

} // namespace quorvel::test
