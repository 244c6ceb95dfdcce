#pragma once

#include "model/FileItem.h"

/// What the table and the detail pane say about a document.
namespace quorvel::DocumentTexts {

/// "PDF", "Word · OCR".
QString kind(const FileItem& file);
/// Reading also while a ready document's counts are still those of other words than `terms`, which are no
/// fraction of the new ones.
FileItem::Status shownStatus(const FileItem& file, const QStringList& terms);
/// The reader's progress line, the words found as in "3/5", or why it could not be read.
QString coverage(const FileItem& file, const QStringList& terms);
/// "Missing: alpha, beta", or the whole of a failure. Empty while there is nothing to tell.
QString coverageHelp(const FileItem& file, const QStringList& terms);
/// A row of the table as it is read aloud.
QString spokenRow(const FileItem& file, const QStringList& terms);
/// "3 of 5 words · 12 matches". The document must have a result.
QString summary(const FileItem& file);
/// "1 match", "12 matches".
QString matchCount(qint64 count);

} // namespace quorvel::DocumentTexts
