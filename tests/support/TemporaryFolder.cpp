/*
 * Writes and reads whole files for tests, and turns a failure into an Error that names the file.
 */
#include "support/TemporaryFolder.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorvel::test {

QString TemporaryFolder::write(const QString& name, const QByteArray& contents) const
{
    QFile file(path(name));
    // Opening a file for writing does not create its folders. A short write counts as failure too.
    QDir().mkpath(QFileInfo(file).path());
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        throw Error(file.fileName() + ": " + file.errorString());
    return file.fileName();
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(path + ": " + file.errorString());
    return file.readAll();
}

} // namespace quorvel::test
