#pragma once

#include "model/FileItem.h"

/// What the table and the detail pane say about a document.
namespace quorvel::DocumentTexts {

/// "PDF", "Word · OCR".
QString kind(const FileItem& file);
/// The reader's progress line, the words found as in "3/5", or why it could not be read.
QString coverage(const FileItem& file, qsizetype termCount);
/// "Missing: alpha, beta", or the whole of a failure. Empty while there is nothing to tell.
QString coverageHelp(const FileItem& file);
/// A row of the table as it is read aloud.
QString spokenRow(const FileItem& file, qsizetype termCount);
/// "3 of 5 words · 12 matches". The document must have a result.
QString summary(const FileItem& file);
/// "1 match", "12 matches".
QString matchCount(qint64 count);

} // namespace quorvel::DocumentTexts
