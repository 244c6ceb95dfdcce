#include "engine/formats/Html.h"

#include "Outline.h"
#include "support/Testing.h"

namespace quorvel::test {
namespace {

using Cases = std::initializer_list<std::pair<QByteArray, QByteArray>>;

void expectTexts(Cases cases)
{
    for (const auto& [page, text] : cases)
        EXPECT_EQ(Html::read(page).string(), text) << page.left(200).toStdString();
}

} // namespace

TEST(Html, ReadsWhatAReaderSeesWithWordsWholeAndApart)
{
    expectTexts({
        {"<P> con<b>tr</B><wbr>&shy;<!-- x -->act \n <i> law </i></p>", "contract law"},
        {"a<div>b</div>c<hr>d<br>e</p>f<span style='display:block'>g</span>", "a\nb\nc\nd\ne\nf\ng"},
        {"a<img alt='no'>b<button>c</button><input value='d'><input type=hidden "
         "value=no><select><option>e<option>f</select>",
         "a b c d\ne\nf"},
        {"<!doctype html><title>no</title><style>no</style><script>if (a<b) '</p>no'</SCRIPT "
         "><template><p>no</template>yes",
         "yes"},
        {"<script><!-- write('<script>no</script>no') --></script><script src=x />yes", "yes"},
        {"<body hidden><p hidden>no<p>a<div style='DISPLAY: none !important'><div>no</div>no</div>b<ul><li "
         "hidden>no<li>c",
         "a\nb\n•\tc"},
        {"<a title='a > b' href=x/>1 < 2</a><!-->3<!-- > --->4", "1 < 234"},
        {"&eacute;&#233;&#xE9;&#150;&nleqslant; &copy 2020 &amp;lt; R&D &bogus; &",
         "ééé–⩽̸ © 2020 &lt; R&D &bogus; &"},
        {"<pre>\r\n a  b\r\nc</pre><textarea><b>as is</textarea>", " a  b\nc\n<b>as is"},
        {"<svg><title>no</title><desc>no</desc><path/><text>a</text><text>b</text></svg><desc>c", "a b c"},
        {"<b><p>mis</b>nested</p>", "misnested"},
    });
}

TEST(Html, FollowsTheCharset)
{
    expectTexts({
        {"<meta charset=koi8-r>\xc4\xc1", "да"},
        {"<!-- <meta charset=koi8-r> -->" + QByteArray(9000, ' ')
             + "<meta http-equiv=Content-Type content='text/html; charset=Windows-1251'>\xe4\xe0",
         "да"},
        {"<?xml version='1.0' encoding='ISO-8859-2'?>\xe8", "č"},
        {"<meta charset=iso-8859-1>\x93\x9cuvre", "“œuvre"},
        {"<meta charset=iso-8859-1>déjà UTF-8", "déjà UTF-8"},
        {"<meta charset=utf-16>caf\xe9", "café"},
        {"<meta charset=bogus>caf\xe9", "café"},
        {{"\xff\xfe<\0p\0>\0\xe9\0", 10}, "é"},
    });
}

TEST(Html, KeepsFormattingListsAndTables)
{
    const RichText text = Html::read(
        "<h1 align=center>A</h1><p><u style='color: rgb(255, 0, 0); font-size: 20px'>B</u><code>C</code>"
        "<ol start=2 type=a><li><p>x<ul><li>y</ul><li>z<li></ol>"
        "<table><tr><th colspan=2>a<td>b<tr><td><table><td>c<td>d</table><td>e</table>after");
    EXPECT_EQ(outline(text, {}),
              "center <b 22>A</>\n<u 15 #ff0000>B</><mono>C</>\n>1 b.\tx\n>2 •\ty\n>1 c.\tz\n"
              "@1.0.0 <b>a</>\n@1.0.2 b\n@1.1.0 c\n@1.1.0 d\n@1.1.1 e\nafter");
}

TEST(Html, SurvivesHostileMarkup)
{
    expectTexts({
        {QByteArray("<div><b>").repeated(2000) + "deep", "deep"},
        {"<table><svg><select><desc><select></table>a", "a"},
        {"<table><math><td><mo><select></table>a", "a"},
        {"a<b title='never closed>b", "a"},
        {"a<!-- never closed", "a"},
        {"&#0;&#xD800;&#x110000;", "���"},
    });
}

} // namespace quorvel::test
