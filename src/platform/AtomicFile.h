#pragma once

#include <QByteArrayView>
#include <QString>

namespace quorvel {

enum class Readers { asUsual, ownerOnly };

/// Replaces the file at `path` whole, or leaves it untouched and throws an Error with the system's reason.
void writeAtomically(const QString& path, QByteArrayView contents, Readers readers = Readers::asUsual);

} // namespace quorvel
