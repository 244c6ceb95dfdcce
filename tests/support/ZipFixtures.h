#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

namespace quorvel::test {

struct ZipEntry {
    enum Method { stored = 0, deflated = 8, bzip2 = 12 };

    QByteArray name;
    QByteArray contents;
    Method method = deflated;
    int sizeError = 0; ///< added to the size that the directory states
    /// The earlier entry whose local header and data the directory names for this one too, as a bomb does.
    std::optional<qsizetype> sameDataAs = std::nullopt;
};

QByteArray zipArchive(const QList<ZipEntry>& entries, const QByteArray& comment = {});

/// A relationships part. Each target's id and type are its own name without the folder and the extension.
QByteArray relationships(const QByteArrayList& targets);

} // namespace quorvel::test
