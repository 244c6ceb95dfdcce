#pragma once

#include <QByteArray>
#include <QString>

namespace quorvel::DocumentText {

/// Bytes of unknown encoding as valid UTF-8. Bytes that already are come back without a copy.
QByteArray decode(QByteArray bytes);

/// The whole file as valid UTF-8. Throws ReadError.
QByteArray plainText(const QString& path);

} // namespace quorvel::DocumentText
