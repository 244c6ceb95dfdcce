#include "platform/desktop/Bundle.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/InstalledTree.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace quorvel {
namespace {

using InstalledTree::programFile;
constexpr auto iconFile = "/share/icons/hicolor/scalable/apps/quorvel.svg";
/// The name of the desktop entry before it took the application's id.
constexpr auto formerEntryName = "quorvel.desktop";

QStringList bundleFiles()
{
    return {programFile, InstalledTree::readerFile, InstalledTree::entryFile(), iconFile,
            InstalledTree::coreScriptFile};
}

/// A value of a desktop entry, which has escapes of its own.
QString entryValue(QString text)
{
    return text.replace('\\', "\\\\").replace('\n', "\\n").replace('\r', "\\r");
}

/// One argument of a desktop entry's command line.
QString commandArgument(QString text)
{
    static const QRegularExpression special(R"((["`$\\]))");
    return entryValue('"' + text.replace(special, R"(\\1)").replace('%', "%%") + '"');
}

} // namespace

Bundle::Bundle(QString prefix)
    : m_prefix(std::move(prefix))
{
}

std::optional<Bundle> Bundle::around(const QString& program)
{
    const QString prefix = program.section('/', 0, -3);
    const auto isInPlace = [&](const QString& file) { return QFileInfo(prefix + file).isFile(); };
    if (program != prefix + programFile || !std::ranges::all_of(bundleFiles(), isInPlace))
        return std::nullopt;
    return Bundle(prefix);
}

bool Bundle::isOnDiskImage(const QString& path)
{
    return path.startsWith("/media/") || path.startsWith("/run/media/") || path.startsWith("/tmp/.mount_");
}

QString Bundle::homeLocation()
{
    return QDir::homePath() + "/.local/opt/Quorvel";
}

QString Bundle::program() const
{
    return m_prefix + programFile;
}

Bundle Bundle::copyTo(const QString& prefix) const
{
    QDir().mkpath(QFileInfo(prefix).path());
    const QTemporaryDir staging(prefix + "-XXXXXX");
    if (!staging.isValid())
        throw Error(staging.errorString());

    const QString tree = staging.filePath("tree");
    for (const QString& name : bundleFiles()) {
        QDir().mkpath(QFileInfo(tree + name).path());
        if (QFile file(m_prefix + name); !file.copy(tree + name))
            throw Error(file.errorString());
    }
    if (QFile folder(tree); !folder.rename(prefix))
        throw Error(folder.errorString());
    return Bundle(prefix);
}

void Bundle::addToMenu() const
{
    QFile original(m_prefix + InstalledTree::entryFile());
    if (!original.open(QIODevice::ReadOnly))
        throw Error(original.errorString());

    // The tree is on none of the desktop's search paths, so the entry names its files in full.
    const QString command = "Exec=" + commandArgument(program()) + " %F";
    QStringList lines = QString::fromUtf8(original.readAll()).split('\n');
    for (QString& line : lines) {
        if (line.startsWith("Exec="))
            line = command;
        else if (line.startsWith("Icon="))
            line = "Icon=" + entryValue(m_prefix + iconFile);
    }
    const QDir applications(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
    applications.mkpath(".");
    const QString entry = applications.filePath(QFileInfo(original).fileName());
    writeAtomically(entry, lines.join('\n').toUtf8());

    // An earlier release's entry for this same tree would show Quorvel twice in the menu.
    QFile former(applications.filePath(formerEntryName));
    if (former.fileName() != entry && former.open(QIODevice::ReadOnly)
        && QString::fromUtf8(former.readAll()).split('\n').contains(command)) {
        former.close();
        former.remove();
    }
}

} // namespace quorvel
