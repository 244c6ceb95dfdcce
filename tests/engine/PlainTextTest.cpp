/*
 * Checks how bytes in an unstated encoding become UTF-8 text, through decode for byte arrays and
 * plainText for files. Where the exact text matters, the result is compared directly. Where it
 * matters that words can still be found, the text goes on to CoreEngine::scan and the number of
 * matches is compared, so a wrongly chosen encoding shows as a missing match.
 */
#include "engine/PlainText.h"

#include "engine/CoreEngine.h"

#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QStringEncoder>

namespace quorvel::test {

using namespace DocumentText;

TEST(PlainText, RepairsUtf8OrFallsBackToWindows1252)
{
    const QByteArray filler(5000, 'a');
    // One bad byte in 1001 (998 letters, a two-byte é and \xe9) is repaired as UTF-8, while one in
    // 1000 makes the whole text Windows-1252. A U+FFFD already in the input counts as damage too,
    // so the row of 1002 bytes that holds one falls back. In the last row a single bad byte in
    // 5004 falls back as well, since no valid multi-byte sequence speaks for UTF-8.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", ""},
        {"é € 😀 \r\n�", "é € 😀 \r\n�"},
        {"caf\xe9", "café"},
        {"\x93quoted\x94 \x80 \x9c\xff end", "“quoted” € œÿ end"},
        {"\xe9 and a byte that Windows-1252 lacks \x81", "� and a byte that Windows-1252 lacks �"},
        {QByteArray(998, 'a') + "é\xe9", QByteArray(998, 'a') + "é�"},
        {QByteArray(997, 'a') + "é\xe9", QByteArray(997, 'a') + "Ã©é"},
        {QByteArray(998, 'a') + "�\xe9", QByteArray(998, 'a') + "ï¿½é"},
        {"\xff" + filler + "é\xf0\x9f\x98 é\xe2\x82", "�" + filler + "é� é�"},
        {filler + "é surrogate \xed\xa0\x80, overlong \xc0\xaf.", filler + "é surrogate ���, overlong ��."},
        {filler + "caf\xe9", filler + "café"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(decode(bytes), text);

    // EXPECT_EQ on two char pointers compares addresses: text that needs no change must come back
    // in the same buffer, not as a copy.
    EXPECT_EQ(decode(filler).constData(), filler.constData());
}

TEST(PlainText, FollowsByteOrderMarks)
{
    // Long enough for a surrogate pair to straddle the pieces in which a wide file is read.
    const QString text = "Grüße " + QString("😀").repeated(300'000);
    const TemporaryFolder folder;
    using enum QStringConverter::Encoding;
    for (const auto encoding : {Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE}) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        // Compared inside EXPECT_TRUE so that a failure prints the encoding's name and not more
        // than a megabyte of text. The byte order mark must be gone from the result.
        EXPECT_TRUE(plainText(folder.write("marked.txt", encoder(text))) == text.toUtf8()) << encoder.name();
    }
}

TEST(PlainText, CountsAnAccentedWordInEveryEncoding)
{
    // The long text holds fewer than one accented letter in a thousand.
    const QString shortText = "Un café noir.";
    const QString filler = QString("a line of plain words\n").repeated(200);
    const QString longText = filler + "Un café noir, " + filler + "un autre café.";
    const auto encoded = [](const QString& text, QStringConverter::Encoding encoding, bool marked) {
        QStringEncoder encoder(encoding,
                               marked ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return QByteArray(encoder(text));
    };
    // The middle of the long UTF-8 text is byte 4415 of 8830, just behind "Un café noir, " (4400 +
    // 15 bytes), so both accented words stay whole.
    const auto damaged = [](QByteArray bytes) { return bytes.insert(bytes.size() / 2, "\xff"); };
    const auto padded = [](QByteArray bytes) { return bytes.insert(bytes.size() / 2, QByteArray(64, '\0')); };

    struct Row {
        QByteArray name;
        QByteArray bytes;
        qint64 count;
    };
    using enum QStringConverter::Encoding;
    // "cafe" must count for the term "café", so accents are ignored here; an é misread as two
    // other characters would still lose its match.
    QList<Row> rows = {
        {"ASCII", "Un cafe noir.", 1},
        {"ASCII, long", longText.toUtf8().replace("é", "e"), 2},
        {"UTF-8 with a stray zero", shortText.toUtf8() + '\0', 1},
        {"UTF-8, long, damaged", damaged(longText.toUtf8()), 2},
        {"UTF-8, long, padded with zeros", padded(longText.toUtf8()), 2},
    };
    for (const auto& [length, text, count] :
         {std::tuple("", shortText, 1), std::tuple(", long", longText, 2)}) {
        rows.append({QByteArray("Windows-1252") + length, text.toLatin1(), count});
        for (const bool marked : {false, true}) {
            for (const auto encoding : {Utf8, Utf16LE, Utf16BE}) {
                rows.append({QStringConverter::nameForEncoding(encoding)
                                 + QByteArray(marked ? ", marked" : "") + length,
                             encoded(text, encoding, marked), count});
            }
        }
    }

    const TemporaryFolder folder;
    CoreEngine engine;
    for (const Row& row : rows) {
        const QByteArray text = plainText(folder.write("document.txt", row.bytes));
        const std::optional<ScanResult> result = engine.scan(text, {"café"}, {}).result();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->terms.at(0).count, row.count)
            << row.name.constData() << ": " << row.bytes.left(40).toHex(' ').constData();
    }
}

TEST(PlainText, TakesUnmarkedUtf16OnlyForWhatReadsAsText)
{
    // Each record is eight bytes, a u, six digits and a zero, so the zeros fall on odd offsets,
    // just as the high bytes of Latin letters do in little-endian UTF-16. Offsets 800 and 39,992
    // are the starts of records 100 and 4999, the last.
    QByteArray identifiers;
    for (int record = 0; record < 5000; ++record)
        identifiers += 'u' + QByteArray::number(100'000 + record * 7) + '\0';
    // Low byte first, and the high byte is at most 3 (999 is e7 03), so this too resembles UTF-16.
    // The readable line after it must survive.
    QByteArray numbers;
    for (int number = 0; number < 20'000; ++number) {
        numbers += char(number % 1000 & 0xff);
        numbers += char(number % 1000 >> 8);
    }
    QStringEncoder utf16(QStringConverter::Utf16LE);

    const struct {
        const char* name;
        QByteArray bytes;
        QStringList terms;
        qint64 total;
    } cases[] = {
        {"identifiers, each ended by a zero",
         identifiers,
         {identifiers.mid(800, 7), identifiers.mid(39'992, 7)},
         2},
        {"small 16-bit numbers, then text", numbers + "\nerror: the disk is full\n", {"disk"}, 1},
        {"Russian in UTF-16", utf16(QString("Привет, мир. Это текст.\n").repeated(100)), {"мир"}, 100},
    };
    const TemporaryFolder folder;
    CoreEngine engine;
    for (const auto& [name, bytes, terms, total] : cases) {
        const QByteArray text = plainText(folder.write("document.log", bytes));
        EXPECT_EQ(engine.scan(text, terms, {}).result().value().total, total) << name;
    }
}

TEST(PlainText, ReadsFilesThatStateNoSize)
{
    // Files under /proc report a size of zero, so reading has to go on until the data ends.
    EXPECT_THAT(plainText("/proc/self/status").toStdString(), testing::HasSubstr("Threads:"));
}

} // namespace quorvel::test
