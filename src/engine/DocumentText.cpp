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

enum class Kind { prose, code, workbook, imported };

/// Throws for a file that is of no known kind and no text either.
Kind kindOf(const QString& path)
{
    const QString extension = extensionOf(path);
    if (extension == "xlsx" || extension == "xlsm")
        return Kind::workbook;
    if (supportedExtensions().contains(extension))
        return hasOwnLayout(path) ? Kind::imported : Kind::prose;
    if (isCode(path) || fileLooksLikeText(path))
        return Kind::code;
    throw ReadError(QFileInfo(path).isFile() ? Failure::unsupported : Failure::unreadable);
}

ZipArchive workbookAt(const QString& path)
{
    return ZipArchive(RegularFile(path).readAll());
}

RichText imported(const QString& path)
{
    const QString extension = extensionOf(path);
    const bool isPackage = extension == "rtfd" && QFileInfo(path).isDir();
    const QByteArray document = RegularFile(isPackage ? path + "/TXT.rtf" : path).readAll();
    if (extension == "html" || extension == "htm")
        return importDocument(document, ImportFallback::html);
    // Text files were called ".doc" before Word took the name.
    return importDocument(document, extension == "doc" ? ImportFallback::plainText : ImportFallback::none);
}

} // namespace

Extracted extract(const QString& path, const Progress& progress)
{
    if (extensionOf(path) == "pdf")
        return pdf(path, progress);
    switch (kindOf(path)) {
    case Kind::prose:
    case Kind::code:
        return {plainText(path)};
    case Kind::workbook:
        return {Spreadsheet::text(workbookAt(path))};
    case Kind::imported:
        return {imported(path).string()};
    }
    Q_UNREACHABLE();
}

bool isPlainText(const QString& path)
{
    if (extensionOf(path) == "pdf")
        return false;
    try {
        const Kind kind = kindOf(path);
        return kind == Kind::prose || kind == Kind::code;
    } catch (const ReadError&) {
        return true;
    }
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
    case Kind::imported:
        return imported(path);
    }
    Q_UNREACHABLE();
}

} // namespace quorvel::DocumentText
