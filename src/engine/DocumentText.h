#pragma once

#include "engine/ReadError.h"
#include "engine/RichText.h"

#include <functional>

/// Reads documents. These calls block, so they belong on a background thread; any number may run at once.
namespace quorvel::DocumentText {

struct Extracted {
    QByteArray text; ///< UTF-8
    bool usedOCR = false;
};

/// Receives lines such as "OCR page 2 of 5", on the reading thread.
using Progress = std::function<void(const QString& line)>;

enum class Kind { pdf, prose, code, workbook, imported };

/// What a file is read as, found once for each document. Throws ReadError for a file of no known kind that
/// is no text either.
Kind kindOf(const QString& path);

/// The text that is counted. Throws ReadError, or the recogniser's Error.
Extracted extract(const QString& path, const Progress& progress = {});
Extracted extract(const QString& path, Kind kind, const Progress& progress = {});

/// Whether extract() reads the file as plain text, with no parser of a format; also when it fails at once.
bool isPlainText(const QString& path);
bool isPlainText(Kind kind);

/// Any document but a PDF, with its look. Throws ReadError.
RichText richText(const QString& path);

} // namespace quorvel::DocumentText
