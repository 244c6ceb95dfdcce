#include "engine/formats/Rtf.h"

#include "../ReadFailure.h"
#include "Outline.h"
#include "support/Testing.h"

namespace quorvel::test {
namespace {

using Cases = std::initializer_list<std::pair<QByteArray, QByteArray>>;

void expectOutlines(Cases cases)
{
    for (const auto& test : cases)
        EXPECT_EQ(
            outcomeOf([&] { return outline(Rtf::read("{\\rtf1 " + test.first + '}'), {.pointSize = 12}); }),
            test.second);
}

} // namespace

TEST(Rtf, DecodesCodePagesAndUnicode)
{
    expectOutlines({
        {R"(caf\'e9 \{\\\}\emdash e\_mail)", "café {\\}—e-mail"},
        {R"(\ansicpg1251 \'e4\'e0)", "да"},
        {R"(\mac caf\'8e)", "café"},
        {R"(\ansicpg99999 \'e9)", "é"},
        {R"(\deff1{\fonttbl{\f1\fcharset128 ;}{\f2\fcharset238 ;}}\'83e\'83\\{\f2 \'e8}\'83g)", "テソčト"},
        {R"({\fonttbl\f0\fcharset2 Symbol;}\f0 a\u-3998?)", "<Symbol>αβ</>"},
        {R"(\u233e{\uc2\u8364\'80\'80}\u228\'e4x{\uc0\u-10179\u-8704 y}\u8212\emdash)", "é€äx😀y—"},
        {R"({\u233}t{\upr{?}{\*\ud{\u233?}}})", "été"},
    });
}

TEST(Rtf, ReadsWhatAReaderSeesWithWordsWholeAndApart)
{
    expectOutlines({
        {"con\\-{\\lang9 tr}\r\nact\\\nnext\\line line\\page page", "contract\nnext\nline\npage"},
        {R"({\info{\title no}}{\stylesheet{no;}}{\*\unknown no}{\v no}{\deleted no\par}yes)", "yes"},
        {R"({\field{\*\fldinst HYPERLINK "no"}{\fldrslt link}})", "link"},
        {R"(left{\pict\bin4 }}{a}right{{\NeXTGraphic a.png \width1}\'ac}end)", "left right end"},
        {R"(word{\chftn}{\*\footnote\pard{\chftn}note}.\par next)", "word.\nnext\nnote"},
        {R"(be{\shp{\*\shpinst{\sp{\sn no}{\sv 1}}{\shptxt boxed\par}}{\shprslt boxed}}side\par next)",
         "beside\nboxed\nnext"},
        {R"({\footer foot}{\header head\par}{\headerf off}one\sect{\header head}two)",
         "head\none\ntwo\nfoot"},
    });
}

TEST(Rtf, KeepsFormattingListsAndTables)
{
    expectOutlines({
        {R"({\fonttbl{\f1\fprq1{\*\panose 01}Courier;}}{\colortbl;\red255\green0\blue0;}\qc{\b\fs40 A\b0\i\ul\cf1\f1 B\plain C}\par\pard D)",
         "center <b 20>A</><i u mono 20 #ff0000 Courier>B</>C\nD"},
        {R"({\listtext\pard\plain a.\tab}\pard\ilvl1 item\par)", ">2 a.\titem"},
        {R"(\trowd\intbl a\cell b\nestcell c\nestcell{\nonesttables\par}\cell\row\intbl d\cell\row\pard after)",
         "@1.0.0 a\n@1.0.1 b\n@1.0.1 c\n@1.0.1 \n@1.1.0 d\nafter"},
    });
}

TEST(Rtf, SurvivesDamage)
{
    expectOutlines({
        {"{{{cut off", "cut off"},
        {"stray}}} braces", "stray braces"},
        {R"(\fs99999999999999 \cf-5 \f77 \uc-1 \ilvl2147483647 \bin-1 a\'zz\bin2147483647 b)", "azz"},
        {QByteArray("{").repeated(200'000), unreadable},
        {"a" + QByteArray("{\\shptxt ").repeated(50'000), "a\n\n\n"},
    });
}

} // namespace quorvel::test
