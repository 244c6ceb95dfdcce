#include "engine/PlainText.h"

#include "engine/ReadError.h"
#include "engine/RegularFile.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

namespace quorvel::DocumentText {
namespace {

constexpr QByteArrayView replacementCharacter = "\xef\xbf\xbd";
constexpr QByteArrayView utf8Mark = "\xef\xbb\xbf";

/// The end of the ASCII characters that begin at `at`.
const char* skipAscii(const char* at, const char* end)
{
    constexpr quint64 highBits = 0x8080808080808080;
    std::array<quint64, 4> words;
    for (; end - at >= qsizetype(sizeof words); at += sizeof words) {
        std::memcpy(words.data(), at, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) & highBits)
            break;
    }
    while (at < end && uchar(*at) < 0x80)
        ++at;
    return at;
}

/// A character of several bytes, or the longest start of one, which stands for a single U+FFFD.
struct Sequence {
    int length = 1;
    bool valid = false;
};

Sequence sequenceAt(const char* at, const char* end)
{
    const uchar lead = *at;
    if (lead < 0xc2 || lead > 0xf4)
        return {};
    const int length = lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    // The second byte rules out overlong forms, surrogates and values beyond U+10FFFF.
    uchar least = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
    uchar most = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;
    for (int index = 1; index < length; ++index) {
        if (at + index == end || uchar(at[index]) < least || uchar(at[index]) > most)
            return {index, false};
        least = 0x80;
        most = 0xbf;
    }
    return {length, true};
}

/// Calls `visit` with the position and the extent of every sequence that is not ASCII.
template <typename Visit>
void forEachSequence(QByteArrayView bytes, Visit visit)
{
    const char* const end = bytes.end();
    for (const char* at = bytes.begin(); (at = skipAscii(at, end)) < end;) {
        do {
            const Sequence sequence = sequenceAt(at, end);
            visit(at, sequence);
            at += sequence.length;
        } while (at < end && uchar(*at) >= 0x80);
    }
}

/// What the bytes would be once repaired as UTF-8.
struct Survey {
    bool valid = true;
    qsizetype size = 0;
    qsizetype scalars = 0;
    qsizetype replacements = 0;
    /// Valid characters of several bytes.
    qsizetype wide = 0;
};

Survey survey(QByteArrayView bytes)
{
    Survey result{.size = bytes.size(), .scalars = bytes.size()};
    forEachSequence(bytes, [&](const char* at, Sequence sequence) {
        result.scalars -= sequence.length - 1;
        result.wide += sequence.valid;
        if (!sequence.valid) {
            result.valid = false;
            result.size += replacementCharacter.size() - sequence.length;
            ++result.replacements;
        } else if (*at == replacementCharacter.front()
                   && std::equal(at, at + 3, replacementCharacter.begin())) {
            ++result.replacements;
        }
    });
    return result;
}

/// Swaps stretches of a text for longer ones within its own memory, so that a huge log is never held twice.
/// The old text moves to the end of the grown buffer, and the new one is written from the front.
class Rewriter {
public:
    Rewriter(QByteArray& text, qsizetype newSize)
    {
        const qsizetype oldSize = text.size();
        text.reserve(newSize);
        text.resize(newSize);
        m_written = text.data();
        m_copied = static_cast<char*>(std::memmove(m_written + newSize - oldSize, m_written, oldSize));
        m_source = {m_copied, oldSize};
    }

    QByteArrayView source() const { return m_source; }

    /// Stretches come in order. What follows the last one is in its place already.
    void replace(const char* at, qsizetype length, QByteArrayView with)
    {
        std::memmove(m_written, m_copied, at - m_copied);
        m_written = std::ranges::copy(with, m_written + (at - m_copied)).out;
        m_copied = at + length;
    }

private:
    QByteArrayView m_source;
    const char* m_copied;
    char* m_written;
};

void repair(QByteArray& bytes, qsizetype repairedSize)
{
    Rewriter rewriter(bytes, repairedSize);
    forEachSequence(rewriter.source(), [&](const char* at, Sequence sequence) {
        if (!sequence.valid)
            rewriter.replace(at, sequence.length, replacementCharacter);
    });
}

/// Empty for the five bytes that Windows-1252 leaves undefined.
QByteArrayView windows1252AsUtf8(char highByte)
{
    static const auto table = [] {
        constexpr char16_t beforeLatin1[] = u"€\0‚ƒ„…†‡ˆ‰Š‹Œ\0Ž\0\0‘’“”•–—˜™š›œ\0žŸ";
        std::array<QByteArray, 0x80> characters;
        for (int index = 0; index < 0x80; ++index) {
            if (const char16_t character = index < 0x20 ? beforeLatin1[index] : 0x80 + index)
                characters[index] = QString(QChar(character)).toUtf8();
        }
        return characters;
    }();
    return table[highByte & 0x7f];
}

std::optional<qsizetype> sizeAsWindows1252(QByteArrayView bytes)
{
    qsizetype size = bytes.size();
    for (const char* at = bytes.begin(); (at = skipAscii(at, bytes.end())) < bytes.end(); ++at) {
        const QByteArrayView character = windows1252AsUtf8(*at);
        if (character.isEmpty())
            return std::nullopt;
        size += character.size() - 1;
    }
    return size;
}

void convertFromWindows1252(QByteArray& bytes, qsizetype convertedSize)
{
    Rewriter rewriter(bytes, convertedSize);
    const char* const end = rewriter.source().end();
    for (const char* at = rewriter.source().begin(); (at = skipAscii(at, end)) < end; ++at)
        rewriter.replace(at, 1, windows1252AsUtf8(*at));
}

QByteArray decodeWithin(qsizetype sizeLimit, QByteArray bytes)
{
    const Survey repaired = survey(bytes);
    if (repaired.valid)
        return bytes;
    // Not held to the limit: a stray byte must not put a file of the greatest size out of reach.
    const bool isStray = repaired.replacements * 1000 <= repaired.scalars;
    // Damaged UTF-8 keeps valid characters around the damage, which text in a single-byte encoding almost
    // never forms, however few accented letters it holds.
    if (isStray && repaired.wide > 0) {
        repair(bytes, repaired.size);
        return bytes;
    }
    const std::optional<qsizetype> convertedSize = sizeAsWindows1252(bytes);
    if (!isStray && convertedSize.value_or(repaired.size) > sizeLimit)
        throw ReadError(Failure::tooLarge);
    if (convertedSize)
        convertFromWindows1252(bytes, *convertedSize);
    else
        repair(bytes, repaired.size);
    return bytes;
}

/// Piece by piece, so that the wide form is never held whole.
QByteArray readWide(const RegularFile& file, QStringConverter::Encoding encoding)
{
    constexpr qint64 step = 1 << 20;
    QStringDecoder decoder(encoding);
    QByteArray text;
    QString pending;
    for (qint64 offset = 0; offset < file.size(); offset += step) {
        pending += QString(decoder(file.read(offset, step)));
        const qsizetype whole = pending.size() - (!pending.isEmpty() && pending.back().isHighSurrogate());
        text += QStringView(pending).first(whole).toUtf8();
        pending.remove(0, whole);
        if (text.size() > maxTextBytes)
            throw ReadError(Failure::tooLarge);
    }
    // A damaged UTF-32 file can name values that are no characters.
    return decodeWithin(maxTextBytes, std::move(text));
}

/// Scripts that are written together count as one.
QChar::Script familyOf(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
        return QChar::Script_Han;
    default:
        return script;
    }
}

/// Whether decoded units read as text: letters of one script, with spaces or line breaks between them, and
/// hardly a control. Pairs of other bytes taken for UTF-16 make characters of scattered scripts, controls or
/// unpaired surrogates, and seldom a space.
bool readsAsText(QByteArrayView sample, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding);
    const QString text = decoder(sample);
    // A pair cut off at the end of the sample is held back; an unpaired surrogate is an error.
    if (decoder.hasError())
        return false;

    qsizetype controls = 0;
    qsizetype spaces = 0;
    qsizetype lettersAndDigits = 0;
    std::map<QChar::Script, qsizetype> letters;
    for (const uint character : text.toUcs4()) {
        const QChar::Category category = QChar::category(character);
        if (QChar::isSpace(character)) {
            ++spaces;
        } else if (category == QChar::Other_Control || category == QChar::Other_NotAssigned
                   || category == QChar::Other_Surrogate || category == QChar::Other_PrivateUse
                   || character == QChar::ReplacementCharacter) {
            ++controls;
        } else if (QChar::isLetter(character)) {
            ++lettersAndDigits;
            ++letters[familyOf(QChar::script(character))];
        } else if (QChar::isDigit(character)) {
            ++lettersAndDigits;
        }
    }
    const qsizetype characters = std::max<qsizetype>(text.size(), 1);
    qsizetype mostOfOneScript = 0;
    qsizetype allLetters = 0;
    for (const auto& [script, count] : letters) {
        mostOfOneScript = std::max(mostOfOneScript, count);
        allLetters += count;
    }
    // A short text may be a single word.
    constexpr qsizetype charactersToASpace = 1000;
    return controls * 100 < characters && mostOfOneScript * 10 >= allLetters * 9
        && (lettersAndDigits + spaces) * 2 >= characters && (spaces + 1) * charactersToASpace >= characters;
}

/// UTF-16 without a byte-order mark, told by where its zero bytes stand: most characters of a text in it
/// have a zero high byte, and hardly any a zero low byte. Zeros on both sides, as in padding, decide nothing,
/// and neither do bytes that make no text in UTF-16.
std::optional<QStringConverter::Encoding> unmarkedUtf16(QByteArrayView start)
{
    constexpr qsizetype sampleBytes = 64 * 1024;
    start = start.first(std::min(start.size(), sampleBytes) & ~qsizetype{1});
    if (start.isEmpty() || std::memchr(start.data(), 0, start.size()) == nullptr)
        return std::nullopt;
    std::array<qsizetype, 2> zeros{};
    for (qsizetype index = 0; index < start.size(); ++index)
        zeros[index & 1] += start[index] == 0;
    const qsizetype units = start.size() / 2;
    const auto isHighByte = [&](int side) {
        const qsizetype high = zeros[side];
        const qsizetype low = zeros[1 - side];
        return high >= 2 && high * 8 >= units && low * 8 <= high;
    };
    std::optional<QStringConverter::Encoding> encoding;
    if (isHighByte(1))
        encoding = QStringConverter::Utf16LE;
    else if (isHighByte(0))
        encoding = QStringConverter::Utf16BE;
    if (encoding && !readsAsText(start, *encoding))
        return std::nullopt;
    return encoding;
}

} // namespace

QByteArray decode(QByteArray bytes)
{
    return decodeWithin(std::numeric_limits<qsizetype>::max(), std::move(bytes));
}

QByteArray plainText(const QString& path)
{
    const RegularFile file(path);
    if (file.size() > maxTextBytes)
        throw ReadError(Failure::tooLarge);

    const QByteArray start = file.read(0, 4);
    if (start.startsWith(utf8Mark))
        return decodeWithin(maxTextBytes, file.readAll(utf8Mark.size()));
    if (const auto encoding = QStringConverter::encodingForData(start))
        return readWide(file, *encoding);
    QByteArray bytes = file.readAll();
    if (const auto encoding = unmarkedUtf16(bytes)) {
        bytes = {};
        return readWide(file, *encoding);
    }
    return decodeWithin(maxTextBytes, std::move(bytes));
}

} // namespace quorvel::DocumentText
