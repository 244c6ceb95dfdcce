#include "engine/PlainText.h"

#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QStringEncoder>

namespace quorvel::test {

using namespace DocumentText;

TEST(PlainText, RepairsUtf8OrFallsBackToWindows1252)
{
    const QByteArray filler(5000, 'a');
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
        {filler + "surrogate \xed\xa0\x80, overlong \xc0\xaf.", filler + "surrogate ���, overlong ��."},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(decode(bytes), text);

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
        EXPECT_TRUE(plainText(folder.write("marked.txt", encoder(text))) == text.toUtf8()) << encoder.name();
    }
}

TEST(PlainText, ReadsFilesThatStateNoSize)
{
    EXPECT_THAT(plainText("/proc/self/status").toStdString(), testing::HasSubstr("Threads:"));
}

} // namespace quorvel::test
