#include "engine/formats/HtmlCharset.h"

#include "engine/PlainText.h"
#include "engine/formats/Bytes.h"
#include "engine/formats/Encodings.h"
#include "engine/formats/HtmlTokenizer.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace quorvel::Html {
namespace {

constexpr qint64 longestDeclaration = 200;

QByteArray declaredIn(QByteArrayView declaration, const QRegularExpression& pattern)
{
    return pattern.match(QString::fromLatin1(Bytes::slice(declaration, 0, longestDeclaration)))
        .captured(1)
        .toLatin1();
}

QByteArray declaredCharset(const QByteArray& page)
{
    Tokenizer tokens(page);
    for (Token token; (token = tokens.next()).kind != Token::Kind::end;) {
        if (token.name != "meta")
            continue;
        QByteArray charset = token.attribute("charset").toByteArray().trimmed();
        if (charset.isEmpty() && !token.attribute("http-equiv").isNull())
            charset = charsetOfContentType(token.attribute("content"));
        if (!charset.isEmpty())
            return charset;
    }
    static const QRegularExpression xmlDeclaration(R"(^<\?xml[^>]*encoding\s*=\s*["']([\w.:-]+))");
    return declaredIn(page, xmlDeclaration);
}

/// Pages that name these sets use the extra characters of their Windows relatives.
QByteArray widened(const QByteArray& charset)
{
    static const QHash<QByteArray, QByteArray> wider{
        {"iso-8859-1", "windows-1252"}, {"latin1", "windows-1252"},
        {"us-ascii", "windows-1252"},   {"ascii", "windows-1252"},
        {"iso-8859-9", "windows-1254"}, {"tis-620", "windows-874"},
        {"gb2312", "gb18030"},          {"gbk", "gb18030"},
        {"euc-kr", "windows-949"},      {"ks_c_5601-1987", "windows-949"}};
    return wider.value(charset, charset);
}

} // namespace

QByteArray charsetOfContentType(QByteArrayView contentType)
{
    static const QRegularExpression pattern(R"(charset\s*=\s*["']?([\w.:-]+))",
                                            QRegularExpression::CaseInsensitiveOption);
    return declaredIn(contentType, pattern);
}

QByteArray asUtf8(const QByteArray& page, const QByteArray& charset)
{
    if (const auto marked = QStringConverter::encodingForData(page))
        return QString(QStringDecoder(*marked)(page)).toUtf8();
    // Other sets hardly ever form valid UTF-8 by chance, while stale declarations are common.
    // The exception is ISO 2022, which is all ASCII and escapes.
    if (page.isValidUtf8() && !page.contains('\x1b'))
        return page;

    const QByteArray name = widened((charset.isEmpty() ? declaredCharset(page) : charset).toLower());
    static const QRegularExpression plainName(R"(^[\w.:-]+$)");
    // A declaration that could be read as ASCII is wrong if it names a set that is not built on ASCII.
    if (plainName.match(name).hasMatch() && name != "utf-8" && Encodings::decode("<meta>", name) == "<meta>")
        return Encodings::decode(page, name)->toUtf8();
    return DocumentText::decode(page);
}

} // namespace quorvel::Html
