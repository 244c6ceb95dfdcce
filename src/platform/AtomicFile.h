#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace quorvel {

enum class Readers { asUsual, ownerOnly };

/// Replaces the file at `path` whole, or leaves it untouched and throws an Error with the system's reason.
void writeAtomically(const QString& path, QByteArrayView contents, Readers readers = Readers::asUsual);

/// Like writeAtomically(), but never replaces a file: tries the names for attempt 1, 2, 3… in `folder` until
/// one is free, and gives the path.
QString createAtomically(const QString& folder, QByteArrayView contents,
                         const std::function<QString(int attempt)>& nameFor,
                         Readers readers = Readers::asUsual);

} // namespace quorvel
