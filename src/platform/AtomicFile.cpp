#include "platform/AtomicFile.h"

#include "platform/Error.h"

#include <QSaveFile>

namespace quorvel {

void writeAtomically(const QString& path, QByteArrayView contents, Readers readers)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(file.errorString());
    // Some file systems have no permissions, and saving there is better than not saving.
    if (readers == Readers::ownerOnly)
        file.setPermissions(QSaveFile::ReadOwner | QSaveFile::WriteOwner);
    if (file.write(contents.data(), contents.size()) != contents.size() || !file.commit())
        throw Error(file.errorString());
}

} // namespace quorvel
