/*
 * Decodes text from before Unicode with ICU's converters, found by name or through tables that
 * lead from Windows and Macintosh numbers to code pages and from those to names. Symbol fonts take
 * another way: decode() moves their bytes into the private use area, and symbol() turns such codes
 * into ordinary characters once the font is known.
 */
#include "engine/formats/Encodings.h"

#include <QMap>

#include <algorithm>
#include <unicode/ucnv.h>

namespace quorvel::Encodings {
namespace {

QByteArray nameOf(int codePage)
{
    static const QMap<int, QByteArray> names{
        {708, "iso-8859-6"},       {819, "iso-8859-1"}, {932, "windows-31j"}, {macRoman, "macintosh"},
        {10001, "shift_jis"},      {10002, "big5"},     {10003, "euc-kr"},    {10006, "x-mac-greek"},
        {10007, "x-mac-cyrillic"}, {10008, "gbk"},      {10029, "x-mac-ce"},  {10081, "x-mac-turkish"},
        {65001, "utf-8"}};
    // A page outside the table gets a name made from its number, such as windows-1251 for 1251.
    // ICU may not know that name, which shows only when the converter is opened.
    return names.value(codePage, "windows-" + QByteArray::number(codePage));
}

} // namespace

std::optional<QString> decode(QByteArrayView bytes, const QByteArray& charsetName)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUConverterPointer converter(ucnv_open(charsetName.constData(), &status));
    if (U_FAILURE(status))
        return std::nullopt;

    QString text;
    char16_t buffer[1024];
    const char* source = bytes.begin();
    // Each round yields at most 1024 code units. On overflow ICU has moved source forward, so the
    // next round goes on from there. The status must be reset, since ICU does nothing when it is
    // handed a failure. Malformed bytes are replaced and do not end the loop.
    do {
        status = U_ZERO_ERROR;
        char16_t* target = buffer;
        ucnv_toUnicode(converter.getAlias(), &target, std::end(buffer), &source, bytes.end(), nullptr, true,
                       &status);
        text += QStringView(buffer, target);
    } while (status == U_BUFFER_OVERFLOW_ERROR);
    return text;
}

QString decode(QByteArrayView bytes, int codePage)
{
    if (codePage == symbolCodePage) {
        QString text = QString::fromLatin1(bytes);
        for (QChar& character : text) {
            // The byte 0xB7 becomes U+F0B7, which isSymbolCode() recognises. Spaces and control
            // characters keep their meaning.
            if (character > ' ')
                character = QChar(0xf000 + character.unicode());
        }
        return text;
    }

    // Pure ASCII is taken as it is, without opening a converter.
    if (std::ranges::all_of(bytes, [](uchar byte) { return byte < 0x80; }))
        return QString::fromLatin1(bytes);
    if (auto text = decode(bytes, nameOf(codePage)))
        return *text;
    return decode(bytes, nameOf(windowsWestern)).value_or(QString());
}

std::optional<int> codePageOfCharset(int charset)
{
    static const QMap<int, int> codePages{
        {0, windowsWestern}, {2, symbolCodePage}, {77, macRoman}, {78, 10001}, {79, 10003}, {80, 10008},
        {81, 10002},         {85, 10006},         {86, 10081},    {88, 10029}, {89, 10007}, {128, 932},
        {129, 949},          {134, 936},          {136, 950},     {161, 1253}, {162, 1254}, {163, 1258},
        {177, 1255},         {178, 1256},         {186, 1257},    {204, 1251}, {222, 874},  {238, 1250},
        {254, 437},          {255, 850}};
    return codePages.contains(charset) ? std::optional(codePages[charset]) : std::nullopt;
}

int codePageOfLanguage(int language)
{
    constexpr int simplifiedChinese = 0x0804;
    // Simplified and traditional Chinese share the primary language 0x04, so this has to be
    // settled before the mask below removes the difference.
    if (language == simplifiedChinese)
        return 936;
    static const QMap<int, int> byPrimaryLanguage{
        {0x01, 1256}, {0x02, 1251}, {0x04, 950},  {0x05, 1250}, {0x08, 1253}, {0x0d, 1255},
        {0x0e, 1250}, {0x11, 932},  {0x12, 949},  {0x15, 1250}, {0x18, 1250}, {0x19, 1251},
        {0x1a, 1250}, {0x1b, 1250}, {0x1e, 874},  {0x1f, 1254}, {0x22, 1251}, {0x23, 1251},
        {0x24, 1250}, {0x25, 1257}, {0x26, 1257}, {0x27, 1257}, {0x29, 1256}, {0x2a, 1258}};
    // The low ten bits are the primary language and the rest is the region: 0x0419 gives 0x19 and
    // so 1251.
    return byPrimaryLanguage.value(language & 0x3ff, windowsWestern);
}

QChar symbol(char16_t code, const QString& family)
{
    constexpr QStringView lowerHalf
        = u" !∀#∃%&∋()∗+,−./0123456789:;<=>?≅ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ[∴]⊥_‾αβχδεφγηιϕκλμνοπθρστυϖωξψζ{|}∼";
    constexpr QStringView upperHalf
        = u"€ϒ′≤⁄∞ƒ♣♦♥♠↔←↑→↓°±″≥×∝∂•÷≠≡≈…⏐⎯↵ℵℑℜ℘⊗⊕∅∩∪⊃⊇⊄⊂⊆∈∉∠∇®©™∏√⋅¬∧∨⇔⇐⇑⇒⇓◊〈®©™∑";
    // Only the low byte counts, so 0x61 and 0xF061 both lead to index 0x41 of the lower half, an
    // alpha. Bytes from 0x7F to 0x9F lie between the halves and become bullets.
    const int byte = code & 0xff;
    if (byte == ' ')
        return ' ';
    if (family.compare(u"Symbol", Qt::CaseInsensitive) == 0) {
        if (byte >= 0x20 && byte - 0x20 < lowerHalf.size())
            return lowerHalf[byte - 0x20];
        if (byte >= 0xa0 && byte - 0xa0 < upperHalf.size())
            return upperHalf[byte - 0xa0];
    }
    return u'•';
}

} // namespace quorvel::Encodings
