/*
 * Runs colorFromHex over a table of accepted and rejected texts, where each rejected one gives
 * #ffe14d.
 */
#include "platform/HexColor.h"

#include "support/Testing.h"

namespace quorvel::test {

TEST(HexColor, ReadsTheLow24BitsOrFallsBackToYellow)
{
    const std::pair<QString, QString> cases[] = {
        {"#1EA7B5", "#1ea7b5"}, {"##12ab34#", "#12ab34"}, {"+ff", "#0000ff"},
        {"-0", "#000000"},      {"FFE14D80", "#e14d80"},  {"", "#ffe14d"},
        {"#", "#ffe14d"},       {"blue", "#ffe14d"},      {" #FFFFFF", "#ffe14d"},
        {"-1", "#ffe14d"},      {"0x12", "#ffe14d"},      {"10000000000000000", "#ffe14d"},
    };
    // "FFE14D80" keeps its low 24 bits, e14d80; the "ff" put in front demands full opacity in
    // every case.
    for (const auto& [text, name] : cases)
        EXPECT_EQ(colorFromHex(text).name(QColor::HexArgb), "#ff" + name.mid(1)) << text.toStdString();
}

} // namespace quorvel::test
