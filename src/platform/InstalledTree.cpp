/*
 * Finds installed files relative to the running program, so the tree can lie under any prefix.
 */
#include "platform/InstalledTree.h"

#include <QDir>
#include <QFileInfo>

namespace quorvel::InstalledTree {
namespace {

QString folderOf(const char* file)
{
    return QFileInfo(QString(file)).path();
}

} // namespace

QString applicationId()
{
    return QUORVEL_APPLICATION_ID;
}

QString entryFile()
{
    return "/share/applications/" + applicationId() + ".desktop";
}

QString prefix()
{
    static const QString top = [] {
        // Links are resolved first, so a program started through one still finds its own tree.
        const QString folder = QFileInfo(QFileInfo("/proc/self/exe").canonicalFilePath()).path();
        // Programs and test programs lie one folder down, readers two.
        const QString depth = folder.endsWith(folderOf(readerFile)) ? "/../.." : "/..";
        // For a program in /usr/bin, "/usr/bin/.." becomes "/usr".
        return QDir::cleanPath(folder + depth);
    }();
    return top;
}

QString path(const char* file)
{
    return prefix() + file;
}

} // namespace quorvel::InstalledTree
