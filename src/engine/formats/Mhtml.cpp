/*
 * Unpacks a multipart web archive and hands its first HTML part to the HTML reader. The boundary
 * found near the start cuts the archive into parts; each part's header is split from its body, and
 * parts of another type are passed over. The chosen body has its transfer encoding undone and goes
 * on as raw bytes, together with the charset from its header. When no part fits, ReadError is
 * thrown.
 */
#include "engine/formats/Mhtml.h"

#include "engine/ReadError.h"
#include "engine/formats/Bytes.h"
#include "engine/formats/Html.h"
#include "engine/formats/HtmlCharset.h"

#include <QRegularExpression>

#include <charconv>

namespace quorvel::Mhtml {
namespace {

constexpr qint64 longestHeader = 4096;

QByteArray fromQuotedPrintable(QByteArrayView text)
{
    QByteArray bytes;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QByteArrayView next = text[at] == '=' ? Bytes::slice(text, at + 1, 2) : QByteArrayView();
        uchar byte = 0;
        if (next.startsWith('\n') || next.startsWith("\r\n")) {
            // A soft line break vanishes: for "=\r\n" this adds 2 and the loop adds 1, which
            // passes all three characters.
            at += next.indexOf('\n') + 1;
        } else if (next.size() == 2
                   && std::from_chars(next.begin(), next.end(), byte, 16).ptr == next.end()) {
            bytes += char(byte);
            at += 2;
        } else {
            bytes += text[at];
        }
    }
    return bytes;
}

QString startOf(QByteArrayView bytes)
{
    return QString::fromLatin1(Bytes::slice(bytes, 0, longestHeader));
}

QByteArray boundaryOf(QByteArrayView archive)
{
    // The dot matches line ends too, so the boundary may stand on a continuation line. Quoted or
    // not, it is captured as group 1.
    static const QRegularExpression pattern(
        R"((?ims)^content-type:\s*multipart/related.*?boundary=(?|"([^"]+)|([^\s;]+)))");
    return pattern.match(startOf(archive)).captured(1).toLatin1();
}

} // namespace

bool isArchive(QByteArrayView firstBytes)
{
    return !boundaryOf(firstBytes).isEmpty();
}

RichText read(const QByteArray& archive)
{
    static const QRegularExpression emptyLine("\n\r?\n");
    const QByteArray delimiter = "\n--" + boundaryOf(archive);
    for (qsizetype start = archive.indexOf(delimiter), end; start >= 0; start = end) {
        end = archive.indexOf(delimiter, start + delimiter.size());
        const QByteArrayView part = Bytes::slice(archive, start, end < 0 ? archive.size() : end - start);
        // Latin-1 makes one character of each byte, so this offset into the text also holds for
        // the bytes of the part.
        const qsizetype bodyStart = emptyLine.match(startOf(part)).capturedEnd();
        const QByteArray header = Bytes::slice(part, 0, bodyStart).toByteArray().toLower();
        const qsizetype type = header.indexOf("text/html");
        if (type < 0)
            continue;

        QByteArray page = part.sliced(bodyStart).toByteArray();
        if (header.contains("quoted-printable"))
            page = fromQuotedPrintable(page);
        else if (header.contains("base64"))
            page = QByteArray::fromBase64(page);
        return Html::read(page, Html::charsetOfContentType(header.sliced(type)));
    }
    throw ReadError(DocumentText::Failure::unreadable);
}

} // namespace quorvel::Mhtml
