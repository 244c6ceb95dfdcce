/*
 * Turns jobs, outcomes and failures into bytes for a reader process, and back. A job starts with
 * one byte for its kind; jobOf takes that off, and the matching decoder reads the fields in the
 * order in which encode wrote them, so each pair must change together. Most messages pass through
 * written and readWhole, which share one stream version and refuse bytes that are missing or left
 * over. Extracted text and pictures have layouts of their own and are checked by hand. Decoders
 * answer a broken message with nullopt, and throwFailure turns a failure's number back into an
 * exception.
 */
#include "workers/Jobs.h"

#include "engine/CoreEngine.h"
#include "engine/FileKinds.h"
#include "engine/PdfText.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/printing/PrintSheets.h"

#include <QDataStream>
#include <QFileInfo>
#include <QIODevice>

#include <cstring>

namespace quorvel::Jobs {
namespace {

// Both sides must use the same version, since the layout of Qt's own types may differ between
// versions.
constexpr auto streamVersion = QDataStream::Qt_6_4;
constexpr qsizetype maxTextUnits = 4096;
constexpr qint64 pageSizeBytes = 2 * sizeof(double);
constexpr qint64 pictureDimensionsBytes = 2 * sizeof(qint32);
/// A test job's report is a line.
constexpr qint64 maxSelfTestBytes = 64 * 1024;

/// The errors other than a reading failure that a reader may give, by their number on the wire.
const QStringList& knownErrors()
{
    // An error's place in this list is its number on the wire, so both sides need the same order.
    static const QStringList errors{PdfError(PdfError::Reason::unreadable).description(),
                                    PdfError(PdfError::Reason::locked).description(), noChosenPagesError,
                                    CoreEngine::missingScriptError(), unknownJobError};
    return errors;
}

/// Where the known errors' numbers begin, after those of the reading failures.
constexpr qint32 firstKnownError = 100;

// Runs `write` on a stream of the shared version and returns what it wrote.
template <typename Write>
QByteArray written(Write write)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(streamVersion);
    write(stream);
    return bytes;
}

/// What `read` made of the bytes, if it read them all and nothing less.
template <typename Value, typename Read>
std::optional<Value> readWhole(const QByteArray& bytes, Read read)
{
    QDataStream stream(bytes);
    stream.setVersion(streamVersion);
    std::optional<Value> value = read(stream);
    // Missing bytes set the status to an error, and extra ones leave the stream short of its end.
    // The check comes after `read` has run, so every `read` must cope with the zeros and empty
    // values that a failed stream gives.
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    return value;
}

} // namespace

QStringList filesOf(const QString& documentPath)
{
    const QFileInfo document(documentPath);
    // A folder Notes.rtfd gives Notes.rtfd/TXT.rtf, while a plain file of that name is returned as
    // it is.
    if (document.isDir() && DocumentText::extensionOf(documentPath) == "rtfd")
        return {documentPath + "/TXT.rtf"};
    return {documentPath};
}

QByteArray envelope(const QStringList& lentFiles, QByteArrayView job)
{
    // The job goes in whole, with its length before it, so its first byte is still the kind when
    // openEnvelope hands it on to jobOf.
    return written([&](QDataStream& stream) { stream << lentFiles << job.toByteArray(); });
}

std::optional<std::pair<QStringList, QByteArray>> openEnvelope(const QByteArray& payload)
{
    return readWhole<std::pair<QStringList, QByteArray>>(payload, [](QDataStream& stream) {
        std::pair<QStringList, QByteArray> opened;
        stream >> opened.first >> opened.second;
        return opened;
    });
}

QByteArray encode(const Extract& job)
{
    // A quint8 takes exactly one byte in the stream, which lets jobOf read the kind without one.
    return written([&](QDataStream& stream) { stream << quint8(Wire::Job::extract) << job.path; });
}

QByteArray encode(const HighlightedCopy::Request& job)
{
    return written([&](QDataStream& stream) {
        // The number of colors goes before them, so that decodeCopy knows where they end and the
        // style begins.
        stream << quint8(Wire::Job::copy) << job.path << job.terms << job.options.caseSensitive
               << job.options.wholeWord << job.options.ignoreDiacritics << qint32(job.colors.size());
        for (const QColor& color : job.colors)
            stream << quint32(color.rgba());
        stream << quint8(job.style) << quint8(job.numbering);
    });
}

QByteArray encodePages(const QByteArray& pdf)
{
    return written([&](QDataStream& stream) { stream << quint8(Wire::Job::openPages) << pdf; });
}

QByteArray encode(const Page& job)
{
    return written([&](QDataStream& stream) {
        stream << quint8(Wire::Job::drawPage) << qint32(job.page) << job.pixelsPerPoint << job.pixels;
    });
}

QByteArray encode(const PrintJob& job)
{
    // Only what the sheets depend on: the paper, its margins and the pages.
    return written([&](QDataStream& stream) {
        // In place of the printer's name goes a flag that is true when there is none, which
        // decodePrintJob reads as toFile. Paper and margins are both in points, and the decoder
        // builds its layout in the same unit.
        stream << quint8(Wire::Job::printSheets) << job.pdf << job.printer.isEmpty()
               << job.layout.pageSize().size(QPageSize::Point) << quint8(job.layout.orientation())
               << job.layout.margins(QPageLayout::Point) << job.pages << qint32(job.copies) << job.collated
               << job.lastPageFirst << job.grayscale;
    });
}

QByteArray encodeSelfTest(const QString& what)
{
    return written([&](QDataStream& stream) { stream << quint8(Wire::Job::selfTest) << what; });
}

qint64 maxOutcomeBytes(Wire::Job job)
{
    switch (job) {
    case Wire::Job::extract:
        // The flag of recognition, then the text.
        return 1 + DocumentText::maxTextBytes;
    case Wire::Job::openPages:
        // 100,000 pages at two doubles each come to 1,600,000 bytes, the same limit that
        // decodePageSizes checks.
        return maxPages * pageSizeBytes;
    case Wire::Job::drawPage:
        // Without the part that was asked for, only an empty picture: see the overload for a Page.
        return pictureDimensionsBytes;
    case Wire::Job::copy:
    case Wire::Job::printSheets:
        // These two have no limit of their own, only that of any payload.
        return Wire::maxPayloadBytes;
    case Wire::Job::selfTest:
        return maxSelfTestBytes;
    }
    return 0;
}

qint64 maxOutcomeBytes(const Page& job)
{
    // A part of 100 by 50 pixels allows 8 + 100 * 50 * 4 = 20,008 bytes. The product is reckoned
    // in 64 bits, since a large part would overflow an int, and a negative side counts as 0.
    return pictureDimensionsBytes
        + qint64(std::max(job.pixels.width(), 0)) * std::max(job.pixels.height(), 0) * 4;
}

std::optional<std::pair<Wire::Job, QByteArray>> jobOf(const QByteArray& payload)
{
    if (payload.isEmpty())
        return std::nullopt;
    const auto kind = quint8(payload[0]);
    // Checked before the cast, so that no number outside the range becomes a Job. A new kind must
    // lie between extract and selfTest to be let through.
    if (kind < quint8(Wire::Job::extract) || kind > quint8(Wire::Job::selfTest))
        return std::nullopt;
    return std::pair{Wire::Job(kind), payload.mid(1)};
}

std::optional<Extract> decodeExtract(const QByteArray& rest)
{
    return readWhole<Extract>(rest, [](QDataStream& stream) {
        Extract job;
        stream >> job.path;
        return job;
    });
}

std::optional<HighlightedCopy::Request> decodeCopy(const QByteArray& rest)
{
    return readWhole<HighlightedCopy::Request>(rest, [](QDataStream& stream) {
        HighlightedCopy::Request job;
        qint32 colors = 0;
        stream >> job.path >> job.terms >> job.options.caseSensitive >> job.options.wholeWord
            >> job.options.ignoreDiacritics >> colors;
        // The count comes from the message, so nothing is reserved by it: a count of two billion
        // ends at the first color that is not there, and a negative one reads none. readWhole then
        // refuses the message if bytes are missing or left over.
        for (qint32 index = 0; index < colors && stream.status() == QDataStream::Ok; ++index) {
            quint32 rgba = 0;
            stream >> rgba;
            job.colors += QColor::fromRgba(rgba);
        }
        quint8 style = 0;
        quint8 numbering = 0;
        stream >> style >> numbering;
        // A number past the last style or numbering is lowered to the last one instead of failing
        // the job. This relies on marker and all having the highest values.
        job.style = HighlightStyle(std::min<quint8>(style, quint8(HighlightStyle::marker)));
        job.numbering = CopyNumbering(std::min<quint8>(numbering, quint8(CopyNumbering::all)));
        return job;
    });
}

std::optional<QByteArray> decodePages(const QByteArray& rest)
{
    return readWhole<QByteArray>(rest, [](QDataStream& stream) {
        QByteArray pdf;
        stream >> pdf;
        return pdf;
    });
}

std::optional<Page> decodePage(const QByteArray& rest)
{
    return readWhole<Page>(rest, [](QDataStream& stream) {
        Page job;
        // Read by the fixed width in which it was written, and then put into the job's int.
        qint32 page = 0;
        stream >> page >> job.pixelsPerPoint >> job.pixels;
        job.page = page;
        return job;
    });
}

std::optional<PrintJob> decodePrintJob(const QByteArray& rest)
{
    return readWhole<PrintJob>(rest, [](QDataStream& stream) {
        PrintJob job;
        bool toFile = false;
        QSizeF paper;
        quint8 orientation = 0;
        QMarginsF margins;
        qint32 copies = 1;
        stream >> job.pdf >> toFile >> paper >> orientation >> margins >> job.pages >> copies >> job.collated
            >> job.lastPageFirst >> job.grayscale;
        // Only whether there is a printer matters to the sheets.
        job.printer = toFile ? QString() : QString("printer");
        // ExactMatch keeps the paper at the size that was sent; a looser match could swap it for a
        // standard size close by. Any orientation but 0 counts as landscape.
        job.layout = QPageLayout(QPageSize(paper, QPageSize::Point, {}, QPageSize::ExactMatch),
                                 orientation ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                                 QPageLayout::Point);
        job.copies = copies;
        return job;
    });
}

std::optional<QString> decodeSelfTest(const QByteArray& rest)
{
    // Shares decodeText's limit, so a longer request is cut to its first 4096 units.
    return decodeText(rest);
}

// The first byte is the digit 1 or 0, for whether the text was recognised, and all the rest is the
// text. An empty text is therefore a payload of one byte, and a payload of none is broken.
QByteArray encode(const DocumentText::Extracted& extracted)
{
    // Unframed, so that a text of a gigabyte is taken over without a copy.
    return (extracted.usedOCR ? "1" : "0") + extracted.text;
}

QByteArray encodeCopy(const std::optional<QByteArray>& copy)
{
    // The flag tells no copy from an empty one, as both are followed by an empty array.
    return written([&](QDataStream& stream) { stream << copy.has_value() << copy.value_or(QByteArray()); });
}

QByteArray encode(const QList<QSizeF>& pageSizes)
{
    // No count is written: three pages are 48 bytes, and decodePageSizes reads until they are used
    // up.
    return written([&](QDataStream& stream) {
        for (const QSizeF& size : pageSizes)
            stream << size.width() << size.height();
    });
}

QByteArray encode(const QImage& picture)
{
    // At four bytes a pixel, RGB32 rows need no padding, so the pixels take exactly width * height
    // * 4 bytes, the length that decodePicture insists on. A null picture comes out as 0 by 0 with
    // no pixels.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    return written([&](QDataStream& stream) {
        stream << qint32(image.width()) << qint32(image.height());
        stream.writeRawData(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
    });
}

QByteArray encodeText(const QString& text)
{
    return written([&](QDataStream& stream) { stream << text; });
}

// Takes the payload by value so that a caller can move it in, as ReaderPool does. Cutting off the
// first byte then needs no second copy of the text, as long as nobody else shares the array.
std::optional<DocumentText::Extracted> decodeExtracted(QByteArray payload)
{
    if (payload.isEmpty() || (payload[0] != '0' && payload[0] != '1'))
        return std::nullopt;
    const bool usedOCR = payload[0] == '1';
    payload.remove(0, 1);
    return DocumentText::Extracted{std::move(payload), usedOCR};
}

std::optional<std::optional<QByteArray>> decodeCopied(const QByteArray& payload)
{
    // The outer optional is empty for a broken message, the inner one when the reader answered
    // properly but made no copy.
    return readWhole<std::optional<QByteArray>>(payload, [](QDataStream& stream) {
        bool present = false;
        QByteArray copy;
        stream >> present >> copy;
        return present ? std::optional(copy) : std::nullopt;
    });
}

std::optional<QList<QSizeF>> decodePageSizes(const QByteArray& payload)
{
    // Counted by the payload's length, so that no number in it decides how much is set aside.
    if (payload.size() > maxPages * pageSizeBytes)
        return std::nullopt;
    return readWhole<QList<QSizeF>>(payload, [](QDataStream& stream) {
        QList<QSizeF> sizes;
        // A payload of 40 bytes gives two pages and then 8 bytes that are only half of a third.
        // That read fails, and readWhole drops the whole list.
        while (!stream.atEnd() && stream.status() == QDataStream::Ok) {
            double width = 0;
            double height = 0;
            stream >> width >> height;
            // A page of any real size; the reader is not trusted to give one.
            constexpr double largestPage = 14'400;
            const bool real = width > 0 && height > 0 && width <= largestPage && height <= largestPage;
            sizes.append(real ? QSizeF(width, height) : QSizeF(612, 792));
        }
        return sizes;
    });
}

std::optional<QImage> decodePicture(const QByteArray& payload, QSize asked)
{
    constexpr qsizetype dimensions = pictureDimensionsBytes;
    if (payload.size() < dimensions)
        return std::nullopt;
    QDataStream stream(payload);
    stream.setVersion(streamVersion);
    qint32 width = 0;
    qint32 height = 0;
    stream >> width >> height;
    // The sides are held to the size asked for before anything is set aside, and the length must
    // then fit them exactly: a picture of 10 by 5 needs 8 + 200 bytes. The product is taken in 64
    // bits so that it cannot wrap round to a length that happens to match.
    if (width < 0 || height < 0 || width > asked.width() || height > asked.height()
        || payload.size() - dimensions != qint64(width) * height * 4)
        return std::nullopt;
    // An empty picture is a proper answer, so it comes back as a null QImage and not as nullopt.
    if (width == 0 || height == 0)
        return QImage();
    QImage picture(width, height, QImage::Format_RGB32);
    // QImage is null when its memory could not be had, and scanLine must not be used then.
    if (picture.isNull())
        return std::nullopt;
    const char* source = payload.constData() + dimensions;
    // The payload's rows follow each other without gaps, while scanLine gives each row's place in
    // the picture. Copying also frees the picture from the payload's lifetime.
    for (int row = 0; row < height; ++row, source += qsizetype(width) * 4)
        std::memcpy(picture.scanLine(row), source, size_t(width) * 4);
    return picture;
}

std::optional<QString> decodeText(const QByteArray& payload)
{
    return readWhole<QString>(payload, [](QDataStream& stream) {
        QString text;
        stream >> text;
        // An overlong text is cut, not refused, and only after it has been read whole, as
        // readWhole would otherwise find bytes left over.
        return text.left(maxTextUnits);
    });
}

std::optional<QString> decodeProgress(const QByteArray& payload)
{
    std::optional<QString> line = decodeText(payload);
    if (!line || !PicturedPage::isProgressLine(*line))
        return std::nullopt;
    return line;
}

QByteArray encodeFailure(const Error& error)
{
    qint32 code = qint32(DocumentText::Failure::unreadable);
    // A reading failure travels as its own enum value, any other error by where its text stands in
    // knownErrors. The locked PDF's error is second there, so it goes out as 101, and throwFailure
    // takes 100 off to find it again. An error found in neither way keeps the code for unreadable.
    if (const auto* const reading = dynamic_cast<const ReadError*>(&error))
        code = qint32(reading->failure());
    else if (const qsizetype known = knownErrors().indexOf(error.description()); known >= 0)
        code = firstKnownError + qint32(known);
    return written([&](QDataStream& stream) { stream << code; });
}

void throwFailure(const QByteArray& payload)
{
    const auto code = readWhole<qint32>(payload, [](QDataStream& stream) {
        qint32 code = 0;
        stream >> code;
        return code;
    });
    // Only numbers from unsupported to tooLarge are cast, so those two must stay the ends of the
    // enum, and its values must stay below firstKnownError.
    if (code && *code >= int(DocumentText::Failure::unsupported)
        && *code <= int(DocumentText::Failure::tooLarge))
        throw ReadError(DocumentText::Failure(*code));
    // The lower bound is tested first, so the difference is never negative when it serves as an
    // index.
    if (code && *code >= firstKnownError && *code - firstKnownError < knownErrors().size())
        throw Error(knownErrors()[*code - firstKnownError]);
    // Reached by a message that does not read whole and by a number in neither range, so the
    // function never returns.
    throw ReadError(DocumentText::Failure::unreadable);
}

} // namespace quorvel::Jobs
