#pragma once

#include "engine/DocumentText.h"
#include "platform/pdf/PdfDocument.h"

namespace quorvel {

/// The rules for pages that are only a picture of their text. Counting and highlighting both follow them, and
/// so recognise the same pages.
namespace PicturedPage {

/// The most pages of one document that are recognised.
inline constexpr int maxRecognized = 100;

/// Whether a page with this text of its own has so little that it is recognised instead.
bool isNearlyEmpty(const QString& pageText);

/// The progress line shown while the `page`th of `pages` is recognised, from 1 on.
QString progressLine(int page, int pages);
/// Whether a line is one that progressLine() gives.
bool isProgressLine(const QString& line);

/// The page as shown, at the resolution of PictureKind::page. Null when it is missing, empty or too large.
QImage picture(const PdfDocument& document, int page);

} // namespace PicturedPage

namespace DocumentText {

/// Throws ReadError.
PdfDocument openPdf(const QString& path);

using PageVisitor = std::function<void(const PdfDocument& source, int page)>;

/// Visits every page of the document that was opened from `path`. A long one is shared out among several
/// threads, each with a `source` of its own.
void forEachPage(const PdfDocument& document, const QString& path, const PageVisitor& visit);

inline constexpr QByteArrayView pageSeparator = "\n\n";

/// The text of a PDF's pages, with a blank line between neighbours. Throws ReadError, or the recogniser's
/// Error.
Extracted pdf(const QString& path, const Progress& progress = {});

} // namespace DocumentText

} // namespace quorvel
