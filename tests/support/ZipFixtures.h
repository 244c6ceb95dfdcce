#pragma once

#include <QByteArray>
#include <QList>

namespace quorvel::test {

struct ZipEntry {
    enum Method { stored = 0, deflated = 8, bzip2 = 12 };

    QByteArray name;
    QByteArray contents;
    Method method = deflated;
    int sizeError = 0; ///< added to the size that the directory states
};

QByteArray zipArchive(const QList<ZipEntry>& entries, const QByteArray& comment = {});

/// A relationships part. Each target's id and type are its own name without the folder and the extension.
QByteArray relationships(const QByteArrayList& targets);

} // namespace quorvel::test
