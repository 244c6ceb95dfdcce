#include "platform/AtomicFile.h"

#include "platform/Error.h"

#include <QSaveFile>

namespace quorvel {

void writeAtomically(const QString& path, QByteArrayView contents)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents.data(), contents.size()) != contents.size()
        || !file.commit())
        throw Error(file.errorString());
}

} // namespace quorvel
