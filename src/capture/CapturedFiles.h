#pragma once

#include <QDateTime>
#include <QUrl>

/// The files that captures end in. Any thread may save; a failure throws an Error with the system's reason.
namespace quorvel::CapturedFiles {

/// "Quorvel/Captured Pages" in the user's data folder. Every save makes it if it is missing.
QString folder();

/// Saves as `name`, a date stamp and `extension` (as in "pdf"). The name is made fit for the file system.
/// The file appears whole or not at all, and never replaces another.
QUrl save(QByteArrayView contents, const QString& name, const QString& extension,
          const QDateTime& moment = QDateTime::currentDateTime());

/// What a captured web page is called: the start of its title, or else its host.
QString pageName(const QString& title, const QUrl& url);

} // namespace quorvel::CapturedFiles
