#pragma once

#include <QByteArrayView>
#include <QString>

namespace quorvel {

/// Replaces the file at `path` whole, or leaves it untouched and throws an Error with the system's reason.
void writeAtomically(const QString& path, QByteArrayView contents);

} // namespace quorvel
