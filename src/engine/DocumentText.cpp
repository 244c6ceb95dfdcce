#include "engine/DocumentText.h"

#include "engine/FileKinds.h"
#include "engine/PdfText.h"
#include "engine/PlainText.h"

#include <QFileInfo>

namespace quorvel::DocumentText {
namespace {

/// The pitch that a file without a layout of its own is shown in. Throws when it is no text at all.
TextStyle::Pitch plainTextPitch(const QString& path)
{
    if (supportedExtensions().contains(extensionOf(path)))
        return TextStyle::Pitch::proportional;
    if (isCode(path) || fileLooksLikeText(path))
        return TextStyle::Pitch::monospaced;
    throw ReadError(QFileInfo(path).isFile() ? Failure::unsupported : Failure::unreadable);
}

} // namespace

Extracted extract(const QString& path, const Progress& progress)
{
    if (extensionOf(path) == "pdf")
        return pdf(path, progress);
    if (hasOwnLayout(path))
        return {richText(path).string()};
    plainTextPitch(path);
    return {plainText(path)};
}

RichText richText(const QString& path)
{
    if (hasOwnLayout(path))
        throw ReadError(Failure::unsupported);
    TextStyle style;
    style.pitch = plainTextPitch(path);
    return RichText::plain(QString::fromUtf8(plainText(path)), style);
}

} // namespace quorvel::DocumentText
