#include "engine/formats/Spreadsheet.h"

#include "../ReadFailure.h"
#include "Outline.h"
#include "support/Testing.h"
#include "support/ZipFixtures.h"

namespace quorvel::test {
namespace {

ZipEntry sheet(const QByteArray& name, const QByteArray& rows)
{
    return {"xl/worksheets/" + name + ".xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"};
}

QByteArray row(const QByteArrayList& values)
{
    return "<row><c><v>" + values.join("</v></c><c><v>") + "</v></c></row>";
}

QByteArray textOf(const QList<ZipEntry>& entries)
{
    return outcomeOf([&] { return Spreadsheet::text(ZipArchive(zipArchive(entries))); });
}

} // namespace

TEST(Spreadsheet, CellsShowTheirStoredValuesInTheirColumns)
{
    const ZipEntry shared{
        "xl/sharedStrings.xml",
        "<x:sst><x:si><x:r><x:t>ri</x:t></x:r><x:r><x:t>ch</x:t></x:r><x:rPh><x:t>sound</x:t></x:rPh></x:si>"
        "<x:si/><x:si><x:t>a\tb\nc</x:t></x:si></x:sst>"};
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"<c t='s'><v>0</v></c><c t='s'><v>1</v></c><c t='s'><v>+2</v></c>", "rich\t\ta b c"},
        {"<c t='s'><v>3</v></c><c t='s'><v>-1</v></c><c t='s'><v>x</v></c><c t='s'><v> 1 </v></c>",
         "3\t-1\tx\t 1 "},
        {"<c t='b'><v>1</v></c><c t='b'><v>0</v></c><c><f>SUM(A1)</f><v>1.5</v></c>", "TRUE\tFALSE\t1.5"},
        {"<c r='D1'><v>d</v></c><c r='A1'><v>old</v></c><c r='a1'><v>a</v></c><c><v>e</v></c><c r='F1'/>",
         "a\t\t\td\te\t"},
        {"<c r='C1'><v>c</v></c><c r='A1'><v>a</v></c><c r='C1'/><c r='B1'><v>b</v></c><c "
         "r='B1'><v>b2</v></c>",
         "a\tb2\t"},
        {"<c r='F1'><v>f</v></c><c r='B1'><v>b</v></c><c r='F1'/>", "\tb\t\t\t\t"},
        {QByteArray("<c r='B1'><v>x</v></c>").repeated(40'000) + "<c r='A1'><v>a</v></c>", "a\tx"},
        {"<c r='AA1'><v>x</v></c>", QByteArray(26, '\t') + 'x'},
        {"<c r='ZZZZZZZZZZZZZZZZZZZZ1'><v>x</v></c>", QByteArray(16383, '\t') + 'x'},
        {"<c><v>once</v><is><t>once</t><rPh><t>sound</t></rPh></is></c>", "once"},
        {"<c><is><t><![CDATA[R&D]]> one_x000D_\ntwo _x005F_x000D_ _x00</t></is></c>",
         "R&D one\r two _x000D_ _x00"},
    };
    for (const auto& [cells, line] : cases)
        EXPECT_EQ(textOf({shared, sheet("s", "<row><c/></row><row>" + cells + "</row>")}),
                  "s\n" + line + '\n');
}

TEST(Spreadsheet, TheWorkbooksListDecidesWhichSheetsThereAre)
{
    QList<ZipEntry> entries{sheet("sheet2", row({"two"})),
                            sheet("sheet10", row({"ten"}) + "<row><c><v>damaged</c>"),
                            sheet("blank", row({""}))};
    EXPECT_EQ(textOf(entries), "sheet10\nten\n\nsheet2\ntwo\n");

    entries << ZipEntry{
        "xl/workbook.xml",
        "<workbook><sheets><sheet name='Two' r:id='sheet2'/><sheet name='Blank' r:id='blank'/>"
        "<sheet name='Lost' r:id='lost'/><sheet name='Ten' other:id='sheet10'/></sheets></workbook>"};
    EXPECT_EQ(textOf(entries), "");

    entries << ZipEntry{
        "xl/_rels/workbook.xml.rels",
        relationships({"worksheets/sheet2.xml", "/xl/worksheets/sheet10.xml", "worksheets/blank.xml"})};
    EXPECT_EQ(textOf(entries), "Two\ntwo\n\nTen\nten\n");
}

TEST(Spreadsheet, SheetsAndTheirPartsAreNamedByAttributesWithoutPrefixes)
{
    const QList<ZipEntry> entries{
        sheet("a", row({"a"})),
        sheet("b", row({"b"})),
        sheet("c", row({"c"})),
        sheet("wrong", row({"wrong"})),
        {"xl/workbook.xml",
         "<workbook><sheets><sheet id='9' name='One' r:id='rId1'/>"
         "<sheet x:name='Wrong' name='Two' o:id='rIdWrong' r:id='rId2'/><sheet name='Three' rel:id='rId3'/>"
         "<sheet x:name='Nameless' r:id='rId1'/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id='rId1' Target='worksheets/a.xml'/>"
         "<Relationship x:Target='worksheets/wrong.xml' Id='rId2' Target='worksheets/b.xml'/>"
         "<Relationship Id='rId3' Target='worksheets/c.xml'/>"
         "<Relationship x:Id='rId3' Target='worksheets/wrong.xml'/></Relationships>"},
    };
    EXPECT_EQ(textOf(entries), "One\na\n\nTwo\nb\n\nThree\nc\n");
}

TEST(Spreadsheet, LaysOutTheVeryTextThatIsCounted)
{
    const ZipArchive workbook(zipArchive(
        {sheet("a", row({"i", QByteArray(200, 'W'), "middling", "last"})), sheet("b", row({"one"}))}));
    const RichText text = Spreadsheet::richText(workbook);
    EXPECT_EQ(text.string(), Spreadsheet::text(workbook));
    EXPECT_EQ(outline({text.paragraphs.mid(2)}, {.pointSize = 10}), "\n<b 12>b</>\none\n");
    EXPECT_THAT(text.paragraphs[1].style.tabStops,
                testing::ElementsAre(24, 244, testing::DoubleNear(244 + 14 + 42, 10)));
    EXPECT_THAT(text.paragraphs[4].style.tabStops, testing::IsEmpty());
}

TEST(Spreadsheet, ASmallFileCannotDemandGigabytes)
{
    const QByteArray megabyte(1 << 20, 'a');
    EXPECT_EQ(textOf({sheet("s", QByteArray("<row><c r='XFD1'><v>1</v></c></row>").repeated(66'000))}),
              tooLarge);
    EXPECT_EQ(textOf({{"xl/sharedStrings.xml", "<sst><si><t>" + megabyte + "</t></si></sst>"},
                      sheet("s", QByteArray("<row><c t='s'><v>0</v></c></row>").repeated(1100))}),
              tooLarge);
    EXPECT_EQ(textOf({{"xl/workbook.xml",
                       "<sheets>" + QByteArray("<sheet name='n' r:id='s'/>").repeated(1100) + "</sheets>"},
                      {"xl/_rels/workbook.xml.rels", relationships({"worksheets/s.xml"})},
                      sheet("s", row({megabyte}))}),
              tooLarge);
    // Each tiny row holds a record and a cell that weigh far more than its text.
    EXPECT_EQ(textOf({{"xl/workbook.xml",
                       "<sheets>" + QByteArray("<sheet name='n' r:id='s'/>").repeated(200) + "</sheets>"},
                      {"xl/_rels/workbook.xml.rels", relationships({"worksheets/s.xml"})},
                      sheet("s", row({"1"}).repeated(100'000))}),
              tooLarge);
}

TEST(Spreadsheet, ManySheetsCannotUnpackOnePartAgainAndAgain)
{
    constexpr int sheetCount = 3000;
    QByteArray list = "<sheets>";
    QByteArrayList targets;
    for (int index = 0; index < sheetCount; ++index) {
        list += "<sheet name='" + QByteArray::number(index) + "' r:id='s" + QByteArray::number(index) + "'/>";
        targets += "worksheets/s" + QByteArray::number(index) + ".xml";
    }
    QList<ZipEntry> entries{{"xl/workbook.xml", list + "</sheets>"},
                            {"xl/_rels/workbook.xml.rels", relationships(targets)},
                            sheet("s0", row({"word"}))};
    const qsizetype first = entries.size() - 1;
    for (int index = 1; index < sheetCount; ++index)
        entries += ZipEntry{.name = "xl/" + targets[index], .sameDataAs = first};
    EXPECT_EQ(textOf(entries), unreadable);

    // Parts of their own, which together unpack to more than the document may.
    const ZipEntry part = sheet("s", row({QByteArray(1000, 'w')}));
    QList<ZipEntry> distinct{{"xl/workbook.xml", list + "</sheets>"},
                             {"xl/_rels/workbook.xml.rels", relationships(targets)}};
    for (int index = 0; index < 20; ++index)
        distinct += ZipEntry{"xl/" + targets[index], part.contents};
    constexpr qint64 allowance = 10'000;
    EXPECT_EQ(outcomeOf([&] { return Spreadsheet::text(ZipArchive(zipArchive(distinct), allowance)); }),
              tooLarge);

    // One part that every sheet names is unpacked once.
    QList<ZipEntry> named{
        {"xl/workbook.xml", "<sheets>" + QByteArray("<sheet name='n' r:id='s'/>").repeated(20) + "</sheets>"},
        {"xl/_rels/workbook.xml.rels", relationships({"worksheets/s.xml"})},
        part};
    EXPECT_EQ(Spreadsheet::text(ZipArchive(zipArchive(named), allowance)).count(QByteArray(1000, 'w')), 20);
}

} // namespace quorvel::test
