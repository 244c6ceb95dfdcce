#pragma once

#include "copies/HighlightedCopy.h"
#include "engine/DocumentText.h"
#include "platform/printing/PrintJob.h"
#include "workers/Wire.h"

#include <QImage>
#include <QSizeF>

/// What a job and its outcome look like on the wire. Every reading of the other side's bytes checks them: an
/// answer that does not read whole is taken for a broken reader.
namespace quorvel::Jobs {

/// The files of a document that its reader is given opened: the file itself, or the text of an .rtfd folder.
QStringList filesOf(const QString& documentPath);

/// A job with the names of the open files that come with it, in their order.
QByteArray envelope(const QStringList& lentFiles, QByteArrayView job);
std::optional<std::pair<QStringList, QByteArray>> openEnvelope(const QByteArray& payload);

struct Extract {
    QString path;
};

struct Page {
    int page = 0;
    double pixelsPerPoint = 1;
    QRect pixels;
};

QByteArray encode(const Extract& job);
QByteArray encode(const HighlightedCopy::Request& job);
QByteArray encodePages(const QByteArray& pdf);
QByteArray encode(const Page& job);
QByteArray encode(const PrintJob& job);
QByteArray encodeSelfTest(const QString& what);

/// What a reader says of a job that it cannot make out.
inline constexpr char unknownJobError[] = "The reader was sent a job it does not know.";

/// The most pages that the preview shows; a PDF with more cannot be previewed.
inline constexpr qsizetype maxPages = 100'000;

/// The most that each job's outcome may hold, so that no reader's message decides what is set aside for it.
qint64 maxOutcomeBytes(Wire::Job job);
/// A picture of the part asked for, and no larger.
qint64 maxOutcomeBytes(const Page& job);

/// The job's kind and the rest of its payload.
std::optional<std::pair<Wire::Job, QByteArray>> jobOf(const QByteArray& payload);
std::optional<Extract> decodeExtract(const QByteArray& rest);
std::optional<HighlightedCopy::Request> decodeCopy(const QByteArray& rest);
std::optional<QByteArray> decodePages(const QByteArray& rest);
std::optional<Page> decodePage(const QByteArray& rest);
std::optional<PrintJob> decodePrintJob(const QByteArray& rest);
std::optional<QString> decodeSelfTest(const QByteArray& rest);

QByteArray encode(const DocumentText::Extracted& extracted);
QByteArray encodeCopy(const std::optional<QByteArray>& copy);
QByteArray encode(const QList<QSizeF>& pageSizes);
QByteArray encode(const QImage& picture);
QByteArray encodeText(const QString& text);

std::optional<DocumentText::Extracted> decodeExtracted(QByteArray payload);
std::optional<std::optional<QByteArray>> decodeCopied(const QByteArray& payload);
std::optional<QList<QSizeF>> decodePageSizes(const QByteArray& payload);
/// A picture of at most the size asked for.
std::optional<QImage> decodePicture(const QByteArray& payload, QSize asked);
std::optional<QString> decodeText(const QByteArray& payload);
/// A progress line, only if it is one that the reading code gives: a reader's own words are never shown.
std::optional<QString> decodeProgress(const QByteArray& payload);

/// A failure: a reading failure's kind, or one of the few errors that readers give; any other is taken for an
/// unreadable document.
QByteArray encodeFailure(const Error& error);
/// Throws the failure's ReadError or Error, with our own words: a reader's are never shown. A broken message
/// is an unreadable document.
[[noreturn]] void throwFailure(const QByteArray& payload);

} // namespace quorvel::Jobs
