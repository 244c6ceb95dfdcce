#include "../ReadFailure.h"
#include "Outline.h"
#include "engine/formats/Import.h"
#include "support/Testing.h"
#include "support/ZipFixtures.h"

namespace quorvel::test {
namespace {

/// The names go without their prefix, which the reader ignores.
QByteArray run(const QByteArray& text, const QByteArray& properties = {})
{
    return "<r><rPr>" + properties + "</rPr><t>" + text + "</t></r>";
}

QByteArray paragraph(const QByteArray& text, const QByteArray& properties = {})
{
    return "<p><pPr>" + properties + "</pPr>" + run(text) + "</p>";
}

QByteArray field(const QByteArray& code, const QByteArray& result)
{
    return "<r><fldChar fldCharType='begin'/></r>" + code + "<r><fldChar fldCharType='separate'/></r>"
        + result + "<r><fldChar fldCharType='end'/></r>";
}

QByteArray outlineOfPackage(const QByteArray& document, QList<ZipEntry> parts = {})
{
    QByteArrayList targets;
    for (ZipEntry& part : parts) {
        targets << part.name;
        part.name.prepend("word/");
    }
    parts << ZipEntry{"word/main.xml", document}
          << ZipEntry{"word/_rels/main.xml.rels", relationships(targets)}
          << ZipEntry{"_rels/.rels",
                      "<Relationships><Relationship Type='types/officeDocument' "
                      "Target='/word/main.xml'/></Relationships>"};
    return outcomeOf(
        [&] { return outline(importDocument(zipArchive(parts), ImportFallback::none), {.pointSize = 10}); });
}

QByteArray outlineOf(const QByteArray& body, const QList<ZipEntry>& parts = {})
{
    return outlineOfPackage("<w:document><w:body>" + body + "</w:body></w:document>", parts);
}

} // namespace

TEST(Docx, ReadsWhatAReaderSeesWithWordsWholeAndApart)
{
    const QByteArray box = "<txbxContent>" + paragraph("boxed") + "</txbxContent>";
    const std::pair<QByteArray, QByteArray> cases[] = {
        {run("con") + "<proofErr/><r><softHyphen/></r><hyperlink>" + run("tract") + "</hyperlink>",
         "contract"},
        {"<r><t>a</t><tab/><t>b</t><br/><t>e</t><noBreakHyphen/><t>mail</t><sym font='Symbol' "
         "char='F062'/></r>",
         "a\tb\ne-mailβ"},
        {"<ins>" + run("new") + "</ins><del><r><delText>old</delText></r></del><moveFrom>" + run("moved")
             + "</moveFrom>",
         "new"},
        {run("seen", "<vanish val='0'/>") + run("hidden", "<vanish/>"), "seen"},
        {field("<r><instrText>IF </instrText></r>" + field("", run("operand")), run("result")), "result"},
        {"<r><fldChar fldCharType='begin'><ffData><ddList><result val='1'/><listEntry val='no'/><listEntry "
         "val='yes'/></ddList></ffData></fldChar></r></p><p>"
             + run("goes on"),
         "yes\ngoes on"},
        {run("be") + "<r><AlternateContent><Choice Requires='wps'>" + box + "</Choice><Fallback>" + box
             + "</Fallback></AlternateContent></r>" + run("side"),
         "beside\nboxed"},
        {run("left") + "<r><drawing><inline/></drawing></r>" + run("right"), "left right"},
        {"<pPr><rPr><del/></rPr></pPr>" + run("joi") + "</p><p>" + run("ned"), "joined"},
    };
    for (const auto& [content, expected] : cases)
        EXPECT_EQ(outlineOf("<p>" + content + "</p>"), expected);
}

TEST(Docx, ReadsNotesMarginsAndEmbeddedTextOnce)
{
    const QByteArray section = "<sectPr><headerReference type='default' r:id='top'/><headerReference "
                               "type='first' r:id='off'/><footerReference r:id='bottom'/></sectPr>";
    const QByteArray body = "<p>" + run("word")
        + "<r><footnoteReference id='2'/><endnoteReference id='1'/></r></p>" + "<altChunk r:id='page'/>"
        + section + section + "<sectPr><headerReference r:id='same'/></sectPr>";
    EXPECT_EQ(
        outlineOf(
            body,
            {{"footnotes.xml",
              "<footnotes><footnote id='1'>" + paragraph("orphan") + "</footnote><footnote id='2'>"
                  + paragraph("footnote") + "</footnote></footnotes>"},
             {"endnotes.xml", "<endnotes><endnote id='1'>" + paragraph("endnote") + "</endnote></endnotes>"},
             {"top.xml", "<hdr>" + paragraph("header") + "</hdr>"},
             {"same.xml", "<hdr>" + paragraph("header") + "</hdr>"},
             {"off.xml", "<hdr>" + paragraph("switched off") + "</hdr>"},
             {"bottom.xml", "<ftr>" + paragraph("footer") + "</ftr>"},
             {"page.html", "<html><p style='font-size: 10pt'>embedded"}}),
        "header\nword\nembedded\nfootnote\nendnote\nfooter");
}

TEST(Docx, KeepsStylesListsAndTables)
{
    const ZipEntry styles{
        "styles.xml",
        "<styles><style styleId='base'><basedOn val='title'/><rPr><b/><sz val='40'/></rPr></style>"
        "<style styleId='title'><basedOn val='base'/><pPr><jc val='center'/></pPr><rPr><rFonts "
        "ascii='Georgia'/></rPr></style>"
        "<style styleId='red'><rPr><color val='FF0000'/></rPr></style></styles>"};
    EXPECT_EQ(outlineOf("<p><pPr><pStyle val='title'/></pPr>" + run("A")
                            + run("B", "<rStyle val='red'/><b val='false'/><i/><u val='single'/>") + "</p>"
                            + "<p>" + run("on a dark ground", "<color val='FFFFFF'/>") + "</p>",
                        {styles}),
              "center <b 20 Georgia>A</><i u 20 #ff0000 Georgia>B</>\non a dark ground");

    const ZipEntry numbering{
        "numbering.xml",
        "<numbering><abstractNum abstractNumId='7'>"
        "<lvl ilvl='0'><start val='3'/><numFmt val='upperRoman'/><lvlText val='%1.'/></lvl>"
        "<lvl ilvl='1'><start val='1'/><numFmt val='lowerLetter'/><lvlText val='%1.%2)'/></lvl></abstractNum>"
        "<num numId='1'><abstractNumId val='7'/></num><num numId='2'><abstractNumId val='7'/>"
        "<lvlOverride ilvl='0'><startOverride val='9'/></lvlOverride></num></numbering>"};
    QByteArray items;
    for (const QByteArray listAndLevel : {"10", "11", "11", "10", "11", "20", "20", "00"})
        items += paragraph("x",
                           "<numPr><numId val='" + listAndLevel.left(1) + "'/><ilvl val='"
                               + listAndLevel.right(1) + "'/></numPr>");
    EXPECT_EQ(outlineOf(items, {numbering}),
              ">1 III.\tx\n>2 III.a)\tx\n>2 III.b)\tx\n>1 IV.\tx\n>2 IV.a)\tx\n>1 IX.\tx\n>1 X.\tx\nx");

    const QByteArray inner
        = "<tbl><tr><tc>" + paragraph("c") + "</tc><tc>" + paragraph("d") + "</tc></tr></tbl>";
    EXPECT_EQ(outlineOf("<tbl><tr><tc><tcPr><gridSpan val='2'/></tcPr>" + paragraph("a") + "</tc><tc>"
                        + paragraph("b") + "</tc></tr><tr><tc>" + inner + "</tc></tr></tbl>" + inner),
              "@1.0.0 a\n@1.0.2 b\n@1.1.0 c\n@1.1.0 d\n@2.0.0 c\n@2.0.1 d");
}

TEST(Docx, SurvivesHostileXml)
{
    const auto withEntities = [](const QByteArray& declarations) {
        return "<!DOCTYPE document [" + declarations + "]><document><body>" + paragraph("a &e; b")
            + "</body></document>";
    };
    const std::pair<QByteArray, QByteArray> cases[] = {
        {withEntities("<!ENTITY e 'plain'>"), "a plain b"},
        {withEntities("<!ENTITY e SYSTEM 'file:///etc/passwd'>"), "a  b"},
        {withEntities("<!ENTITY d 'laugh'><!ENTITY e '&d;&d;'>"), unreadable},
        {"<document><body>" + paragraph("saved") + "<p><r><t>so far", "saved\nso far"},
        {"<document><body><p><r", unreadable},
        {"<document><body>" + QByteArray("<p><txbxContent>").repeated(495) + paragraph("deep"),
         QByteArray(495, '\n') + "deep"},
        {"<document><body>" + QByteArray("<tbl><tr><tc>").repeated(100'000), unreadable},
        {"<workbook/>", unreadable},
    };
    for (const auto& [document, expected] : cases)
        EXPECT_EQ(outlineOfPackage(document), expected);
}

} // namespace quorvel::test
