/*
 * Chooses a reader by the first signs in the content itself: compound file, RTF, ZIP package, and
 * failing those, some kind of text. Documents embedded in a DOCX come back through the same choice
 * by a callback, one level deeper and tied to the package that holds them.
 */
#include "engine/formats/Import.h"

#include "engine/FileKinds.h"
#include "engine/PlainText.h"
#include "engine/ReadError.h"
#include "engine/formats/CompoundFile.h"
#include "engine/formats/Doc.h"
#include "engine/formats/Docx.h"
#include "engine/formats/Html.h"
#include "engine/formats/HtmlCharset.h"
#include "engine/formats/Mhtml.h"
#include "engine/formats/Odt.h"
#include "engine/formats/Rtf.h"

#include <QRegularExpression>

namespace quorvel {
namespace {

/// Also ends an archive that contains itself.
constexpr int deepestEmbedding = 2;

RichText importText(const QByteArray& document, ImportFallback fallback)
{
    static const QRegularExpression htmlTag(R"(<(!doctype\s+)?(html|head|body|div|p|h1|table)[\s>])",
                                            QRegularExpression::CaseInsensitiveOption);
    constexpr qint64 sniffedBytes = 8192;
    const QByteArray firstBytes = document.left(sniffedBytes);
    // Decoding comes first so that a page in UTF-16 with a byte-order mark is recognised too.
    const QString start = QString::fromUtf8(Html::asUtf8(firstBytes, {})).trimmed();
    const bool isMarkup = start.startsWith('<');

    if (!isMarkup && Mhtml::isArchive(firstBytes))
        return Mhtml::read(document);
    // This has to precede the fallbacks, or a PDF would be read as a web page when the fallback is
    // html.
    if (start.startsWith("%PDF"))
        throw ReadError(DocumentText::Failure::unreadable);
    if (fallback == ImportFallback::html || (isMarkup && start.contains(htmlTag)))
        return Html::read(document);
    // Naming "utf-8" keeps asUtf8 from searching the text for a charset declaration, which in
    // plain text is mere content.
    if (fallback == ImportFallback::plainText && !isMarkup && DocumentText::looksLikeText(firstBytes))
        return RichText::plain(QString::fromUtf8(Html::asUtf8(document, "utf-8")), {});
    throw ReadError(DocumentText::Failure::unreadable);
}

/// An embedded document unpacks within what its container has left.
RichText importAtDepth(const QByteArray& document, ImportFallback fallback, int depth,
                       const ZipArchive* container)
{
    if (CompoundFile::isCompoundFile(document))
        return Doc::read(document);
    if (Rtf::isDocument(document))
        return Rtf::read(document);
    if (!document.startsWith("PK\3\4"))
        return importText(document, fallback);

    const ZipArchive package = container ? ZipArchive(document, *container) : ZipArchive(document);
    // Any other ZIP package goes to the DOCX reader.
    if (package.contains("content.xml"))
        return Odt::read(package);
    // The callback refers to the local package, so it may run no later than this function.
    return Docx::read(package, [depth, &package](const QByteArray& embedded) {
        try {
            // Depths 0 and 1 may unpack embedded documents; one found at depth 2 yields empty
            // text, which ends the recursion.
            return depth < deepestEmbedding
                ? importAtDepth(embedded, ImportFallback::plainText, depth + 1, &package)
                : RichText();
        } catch (const ReadError& error) {
            // Size failures are passed on, because embedded documents draw on the same allowance
            // as their container.
            if (error.failure() == DocumentText::Failure::tooLarge)
                throw;
            return RichText(); // The rest of the document is still worth reading.
        }
    });
}

} // namespace

RichText importDocument(const QByteArray& document, ImportFallback fallback)
{
    return importAtDepth(document, fallback, 0, nullptr);
}

} // namespace quorvel
