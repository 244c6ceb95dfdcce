#pragma once

#include <QByteArrayView>
#include <QSet>
#include <QString>

/// What kind of document a file is. Every failure of the file system makes a predicate answer false.
namespace quorvel::DocumentText {

/// Lower-case extensions of the documents that are taken from a folder.
const QSet<QString>& supportedExtensions();
/// Exact names of the folders that are never entered.
const QSet<QString>& skippedFolders();

/// The path's last extension in lower case, without the dot.
QString extensionOf(const QString& path);

/// A PDF, a word-processor document, a web page or a workbook, going by its name.
bool hasOwnLayout(const QString& path);
/// Code, configuration, a log, or a plain-text file known by its name.
bool isCode(const QString& path);
bool looksLikeText(QByteArrayView firstBytes);
bool fileLooksLikeText(const QString& path);
/// A file without a layout of its own that is too long to print in full.
bool isLargeText(const QString& path);

} // namespace quorvel::DocumentText
