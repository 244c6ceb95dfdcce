/*
 * Turns application identifiers into a readable name by looking up "<identifier>.desktop" in the
 * applications folders and reading its Name. Identifiers are tried in order; one without an entry
 * or a name gives an empty string, and the next is tried.
 */
#include "platform/desktop/ApplicationName.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QStandardPaths>

namespace quorvel {
namespace {

QString nameInDesktopEntry(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};

    // Only the main group counts, as groups for extra actions have Name keys of their own.
    QHash<QString, QString> values;
    QString group;
    while (!file.atEnd()) {
        const QString line = file.readLine().trimmed();
        if (line.startsWith('['))
            group = line;
        else if (group == "[Desktop Entry]")
            values.insert(line.section('=', 0, 0).trimmed(), line.section('=', 1).trimmed());
    }

    const QString locale = QLocale::system().name();
    const QString language = locale.section('_', 0, 0);
    // For de_DE this tries "Name[de_DE]", then "Name[de]", then plain "Name".
    return values.value("Name[" + locale + ']', values.value("Name[" + language + ']', values.value("Name")));
}

} // namespace

QString applicationName(const QStringList& identifiers)
{
    for (const QString& identifier : identifiers) {
        // Any window may claim any identifier.
        if (identifier.isEmpty() || identifier.contains('/'))
            continue;
        // A slash in the identifier could lead the lookup out of the applications folders, hence
        // the test above.
        const QString name = nameInDesktopEntry(
            QStandardPaths::locate(QStandardPaths::ApplicationsLocation, identifier + ".desktop"));
        if (!name.isEmpty())
            return name;
    }
    return {};
}

} // namespace quorvel
