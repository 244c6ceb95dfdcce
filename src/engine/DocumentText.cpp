/*
 * Decides from a file's name, and if need be from its first bytes, how the file is to be read,
 * then sends it to the matching reader. kindOf() makes that choice for both extract(), which
 * yields the bytes to count, and richText(), which yields styled text. A caller that already knows
 * the kind can pass it to extract() and spare a second look at the file.
 */
#include "engine/DocumentText.h"

#include "engine/FileKinds.h"
#include "engine/PdfText.h"
#include "engine/PlainText.h"
#include "engine/RegularFile.h"
#include "engine/formats/Import.h"
#include "engine/formats/Spreadsheet.h"

#include <QFileInfo>

namespace quorvel::DocumentText {
namespace {

ZipArchive workbookAt(const QString& path)
{
    return ZipArchive(RegularFile(path).readAll());
}

RichText imported(const QString& path)
{
    const QString extension = extensionOf(path);
    // An .rtfd document is usually a folder with its text in TXT.rtf. A plain file with that
    // extension is read directly.
    const bool isPackage = extension == "rtfd" && QFileInfo(path).isDir();
    const QByteArray document = RegularFile(isPackage ? path + "/TXT.rtf" : path).readAll();
    if (extension == "html" || extension == "htm")
        return importDocument(document, ImportFallback::html);
    // Text files were called ".doc" before Word took the name.
    return importDocument(document, extension == "doc" ? ImportFallback::plainText : ImportFallback::none);
}

} // namespace

Kind kindOf(const QString& path)
{
    const QString extension = extensionOf(path);
    if (extension == "pdf")
        return Kind::pdf;
    if (extension == "xlsx" || extension == "xlsm")
        return Kind::workbook;
    // PDFs and workbooks are supported extensions with their own layout too, so they must be
    // picked out above or they would be taken for imported documents.
    if (supportedExtensions().contains(extension))
        return hasOwnLayout(path) ? Kind::imported : Kind::prose;
    // The name is tried first, and the file is opened for a look at its bytes only when the name
    // does not settle it.
    if (isCode(path) || fileLooksLikeText(path))
        return Kind::code;
    throw ReadError(QFileInfo(path).isFile() ? Failure::unsupported : Failure::unreadable);
}

Extracted extract(const QString& path, const Progress& progress)
{
    return extract(path, kindOf(path), progress);
}

Extracted extract(const QString& path, Kind kind, const Progress& progress)
{
    switch (kind) {
    case Kind::pdf:
        return pdf(path, progress);
    case Kind::prose:
    case Kind::code:
        return {plainText(path)};
    case Kind::workbook:
        return {Spreadsheet::text(workbookAt(path))};
    case Kind::imported:
        return {imported(path).string()};
    }
    // Each kind returns above, so a new one needs its own case in this switch and in the one in
    // richText().
    Q_UNREACHABLE();
}

bool isPlainText(const QString& path)
{
    try {
        return isPlainText(kindOf(path));
    } catch (const ReadError&) {
        return true;
    }
}

bool isPlainText(Kind kind)
{
    return kind == Kind::prose || kind == Kind::code;
}

RichText richText(const QString& path)
{
    switch (kindOf(path)) {
    case Kind::prose:
        return RichText::plain(QString::fromUtf8(plainText(path)), {});
    case Kind::code:
        return RichText::plain(QString::fromUtf8(plainText(path)), {.pitch = TextStyle::Pitch::monospaced});
    case Kind::workbook:
        return Spreadsheet::richText(workbookAt(path));
    case Kind::pdf:
    case Kind::imported:
        return imported(path);
    }
    Q_UNREACHABLE();
}

} // namespace quorvel::DocumentText
