#pragma once

#include <QByteArray>

namespace quorvel::Html {

/// The value that follows "charset=" in a content type, or nothing.
QByteArray charsetOfContentType(QByteArrayView contentType);

/// The page as UTF-8: by its byte-order mark, else by `charset`, else by the one that it declares itself.
QByteArray asUtf8(const QByteArray& page, const QByteArray& charset);

} // namespace quorvel::Html
