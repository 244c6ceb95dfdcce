#include "platform/AtomicFile.h"

#include "platform/Error.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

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

QString createAtomically(const QString& folder, QByteArrayView contents,
                         const std::function<QString(int attempt)>& nameFor, Readers readers)
{
    const QString draftPath = folder + "/." + QUuid::createUuid().toString(QUuid::Id128);
    writeAtomically(draftPath, contents, readers);

    // Renaming refuses a name that is taken, even by another process at this very moment.
    QFile draft(draftPath);
    for (int attempt = 1;; ++attempt) {
        const QString path = folder + '/' + nameFor(attempt);
        if (draft.rename(path))
            return path;
        if (!QFileInfo::exists(path)) {
            QFile::remove(draftPath);
            throw Error(draft.errorString());
        }
    }
}

} // namespace quorvel
