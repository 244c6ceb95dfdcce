#include "Parsers.h"

#include "engine/PlainText.h"
#include "engine/formats/Doc.h"
#include "engine/formats/Html.h"
#include "engine/formats/Import.h"
#include "engine/formats/Mhtml.h"
#include "engine/formats/Rtf.h"
#include "engine/formats/Spreadsheet.h"
#include "support/ZipFixtures.h"

namespace quorvel::fuzz {
namespace {

using test::ZipEntry;

QByteArray package(const QByteArray& input, const QByteArrayList& names)
{
    const QByteArrayList parts = input.split('\0');
    QList<ZipEntry> entries;
    for (qsizetype index = 0; index < names.size(); ++index)
        entries << ZipEntry{names[index], parts.value(index), ZipEntry::stored};
    return test::zipArchive(entries);
}

void check(const QByteArray& text)
{
    if (!text.isValidUtf8())
        qFatal("The text is not valid UTF-8");
}

} // namespace

void plainText(const QByteArray& input)
{
    // Repeated within much ASCII as well, which takes the road of repair.
    for (const QByteArray& bytes : {input, input.left(40) + QByteArray(50'000, 'a') + input.right(9)}) {
        const QByteArray text = DocumentText::decode(bytes);
        check(text);
        if (bytes.isValidUtf8() && text != bytes)
            qFatal("Valid text was changed");
    }
}

void zip(const QByteArray& input)
{
    const ZipArchive archive(input);
    for (const QString& name : archive.names())
        archive.entry(name);
}

void html(const QByteArray& input)
{
    check(Html::read(input).string());
}

void mhtml(const QByteArray& input)
{
    check(Mhtml::read(input).string());
}

void rtf(const QByteArray& input)
{
    check(Rtf::read(input).string());
}

void doc(const QByteArray& input)
{
    check(Doc::read(input).string());
}

void workbook(const QByteArray& input)
{
    const QByteArrayList names{"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/workbook.xml",
                               "xl/_rels/workbook.xml.rels"};
    check(Spreadsheet::text(ZipArchive(package(input, names))));
}

void docx(const QByteArray& input)
{
    const QByteArrayList names{"word/document.xml",  "word/_rels/document.xml.rels", "word/styles.xml",
                               "word/numbering.xml", "word/footnotes.xml",           "word/header1.xml"};
    check(importDocument(package(input, names), ImportFallback::none).string());
}

void odt(const QByteArray& input)
{
    check(importDocument(package(input, {"content.xml", "styles.xml"}), ImportFallback::none).string());
}

} // namespace quorvel::fuzz
