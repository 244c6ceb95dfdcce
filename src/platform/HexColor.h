#pragma once

#include <QColor>
#include <QStringView>

namespace quorvel {

/// The opaque colour of a text such as "#1EA7B5"; highlighter yellow when the text is not hexadecimal.
QColor colorFromHex(QStringView text);

} // namespace quorvel
