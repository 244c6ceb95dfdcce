#include "../ReadFailure.h"
#include "Outline.h"
#include "engine/formats/Import.h"
#include "support/Testing.h"
#include "support/ZipFixtures.h"

namespace quorvel::test {
namespace {

/// Most names go without their prefix, which the reader ignores.
QByteArray outlineOf(const QByteArray& body, const QByteArray& styles = {})
{
    const QByteArray package
        = zipArchive({{"content.xml", "<document><body><text>" + body + "</text></body></document>"},
                      {"styles.xml", "<document>" + styles + "</document>"}});
    return outcomeOf(
        [&] { return outline(importDocument(package, ImportFallback::none), {.pointSize = 12}); });
}

} // namespace

TEST(Odt, ReadsWhatAReaderSeesWithWordsWholeAndApart)
{
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"<h>\n con<span>tr</span><bookmark/><a>act</a>\n  "
         "<loext:content-control>law</loext:content-control></h>",
         "contract law"},
        {"<p>a<s c='2'/>b<tab/>c<line-break/>d</p>", "a  b\tc\nd"},
        {"<p>word<note><note-citation>1</note-citation><note-body><p>note</p></note-body></note>.</"
         "p><p>next</p>",
         "word.\nnext\nnote"},
        {"<p>be<draw:frame><svg:title>unseen</svg:title><draw:text-box><p>boxed</p></draw:text-box></"
         "draw:frame>side</p>",
         "beside\nboxed"},
        {"<p>left<draw:frame anchor-type='as-char'/>right</p>", "left right"},
        {"<tracked-changes><deletion><p>old</p></deletion></tracked-changes><p>new<annotation><p>comment</"
         "p></annotation></p>",
         "new"},
        {"<section display='none'><p>hidden</p></section><p>seen</p>", "seen"},
        {"<table><table-header-rows><table-row><table-cell><p>a</p></table-cell><covered-table-cell/"
         "><table-cell><p>b</p></table-cell></table-row></table-header-rows>"
         "<table-row><table-cell "
         "number-columns-repeated='2147483647'/><table-cell><p>c</p></table-cell></table-row></table>",
         "@1.0.0 a\n@1.0.2 b\n@1.1.255 c"},
        {"<p>a<s c='2000000000'/></p>", 'a' + QByteArray(1000, ' ')},
        {"<p>saved</p><p><<", "saved\n"},
        {"<p><<", unreadable},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(outlineOf(body), expected);
}

TEST(Odt, KeepsStylesListsAndMargins)
{
    const QByteArray page
        = "<master-page><header><p>header</p></header><header-left "
          "display='false'><p>off</p></header-left><footer><p>footer</p></footer></master-page>";
    const QByteArray styles
        = "<font-face-decls><font-face name='F' font-family='\"Courier New\"' "
          "font-pitch='fixed'/></font-face-decls><styles>"
          "<style family='paragraph' name='Base'><text-properties font-size='10pt' "
          "font-weight='bold'/></style>"
          "<style family='paragraph' name='Title' parent-style-name='Base'><paragraph-properties "
          "text-align='center'/><text-properties font-size='200%'/></style>"
          "<style family='text' name='Title'><text-properties font-name='F' color='#ff0000' "
          "font-style='italic' text-underline-style='solid'/></style>"
          "<list-style name='L'><list-level-style-number level='1' num-format='1' num-suffix='.'/>"
          "<list-level-style-number level='2' num-format='a' display-levels='2' num-prefix='(' "
          "num-suffix=')'/></list-style>"
          "</styles><master-styles>"
        + page + page + "</master-styles>";
    const QByteArray item = "<list-item><p>x</p></list-item>";
    EXPECT_EQ(outlineOf("<p style-name='Title'>A<span style-name='Title'>B</span></p>"
                        "<list style-name='L'><list-item><p>x</p><p>more</p><list>"
                            + item + item
                            + "</list></list-item></list>"
                              "<list style-name='L' continue-numbering='true'>"
                            + item + "</list><list style-name='L'>" + item + "</list><list>" + item
                            + "</list>",
                        styles),
              "header\ncenter <b 20>A</><b i u mono 20 #ff0000 Courier New>B</>\n"
              ">1 1.\tx\nmore\n>2 (1.a)\tx\n>2 (1.b)\tx\n>1 2.\tx\n>1 1.\tx\n>1 •\tx\nfooter");
}

} // namespace quorvel::test
