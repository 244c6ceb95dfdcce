/*
 * Writes PDF files object by object for tests, and counts the figures in stamped ones with qpdf.
 * Page descriptions go through PdfBuilder, which numbers objects as pages are added and fills in
 * the three reserved first ones in finish(). The other fixtures list their objects themselves,
 * relying on their order for the references between them. Both ways end in fileOf(), which adds
 * the cross-reference table and the trailer.
 */
#include "support/PdfFixtures.h"

#include "platform/pdf/Qpdf.h"

#include <QPainter>

#include <cmath>
#include <set>

#include <qpdf/QPDFPageDocumentHelper.hh>

namespace quorvel::test {
namespace {

constexpr double inch = 72;

// Fixed notation, because PDF numbers may not have exponents: 7.2 becomes "7.200".
QByteArray numbers(std::initializer_list<double> values)
{
    QByteArrayList texts;
    for (const double value : values)
        texts += QByteArray::number(value, 'f', 3);
    return texts.join(' ');
}

// In page space y grows upwards, so top(), the smaller y, is the box's lower edge, as PDF wants it
// first.
QByteArray boxArray(const QRectF& box)
{
    return '[' + numbers({box.left(), box.top(), box.right(), box.bottom()}) + ']';
}

// Characters beyond U+FFFF become a surrogate pair: U+1F600 gives "d83dde00". The padding keeps
// four digits for each unit, so U+00E9 gives "00e9".
QByteArray utf16Hex(char32_t character)
{
    QByteArray hex;
    for (const char16_t unit : QChar::fromUcs4(character))
        hex += QByteArray::number(unit, 16).rightJustified(4, '0');
    return hex;
}

// The length counts the data alone, not the line break before "endstream".
QByteArray stream(const QByteArray& entries, const QByteArray& data)
{
    return "<< " + entries + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data
        + "\nendstream";
}

/// The objects are numbered from 1 in their order, the first being the catalogue.
QByteArray fileOf(const QByteArrayList& objects, const QByteArray& trailerEntries = {})
{
    // One more than the objects, as entry 0 of the table heads the list of free objects.
    const QByteArray size = QByteArray::number(objects.size() + 1);
    QByteArray file = "%PDF-1.4\n";
    QByteArray table = "xref\n0 " + size + "\n0000000000 65535 f \n";
    for (qsizetype index = 0; index < objects.size(); ++index) {
        // The offset is taken before the object is appended, so it points at the object's own
        // start: the first is at 9, after the header line. Each entry must be exactly 20 bytes
        // long, hence the padding and the space before the line break.
        table += QByteArray::number(file.size()).rightJustified(10, '0') + " 00000 n \n";
        file += QByteArray::number(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    // The table follows the last object directly, so the size of the file so far is also the
    // table's offset.
    return file + table + "trailer\n<< /Size " + size + " /Root 1 0 R " + trailerEntries + " >>\nstartxref\n"
        + QByteArray::number(file.size()) + "\n%%EOF\n";
}

/// One page of 256 by 128 points, covered by a 64 by 32 pixel black and white picture and nothing else.
QByteArray jbig2PicturePdf(const QByteArray& segments)
{
    return fileOf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 256 128] /Resources << /XObject << /Picture 4 0 R >> >> "
        "/Contents 5 0 R >>",
        stream(
            "/Type /XObject /Subtype /Image /Width 64 /Height 32 /ColorSpace /DeviceGray /BitsPerComponent 1 "
            "/Filter /JBIG2Decode",
            segments),
        stream({}, "q 256 0 0 128 0 0 cm /Picture Do Q"),
    });
}

class PdfBuilder {
public:
    void addPage(const PdfFixturePage& page)
    {
        const QRectF crop = page.cropBox.isNull() ? page.mediaBox : page.cropBox;
        QByteArray resources = "/Font << /Text 3 0 R >>";
        QByteArray content;
        if (!page.picture.isNull()) {
            resources += " /XObject << /Picture " + add(pictureStream(page.picture)) + " >>";
            // An image fills the unit square; this matrix stretches it to the crop box and moves
            // it to the box's lower left corner. The q and Q keep the matrix from reaching the
            // text.
            content += "q " + numbers({crop.width(), 0, 0, crop.height(), crop.x(), crop.y()})
                + " cm /Picture Do Q\n";
        }
        // The larger y is the upper edge, so on the default page the first baseline starts at 72,
        // 720.
        content += operators({page.text, {crop.left() + inch, crop.bottom() - inch}});
        for (const PdfTextBlock& block : page.blocks)
            content += operators(block);

        const QByteArray contents = add(stream({}, content));
        // The picture and the contents are added before the page, since it needs their references.
        m_pages += add("<< /Type /Page /Parent 2 0 R /MediaBox " + boxArray(page.mediaBox) + " /CropBox "
                       + boxArray(crop) + " /Rotate " + QByteArray::number(page.rotation) + " /Resources << "
                       + resources + " >> /Contents " + contents + " >>");
    }

    // Call it once, after the last page: only then are the list of pages and the borrowed codes
    // complete. Pages refer to objects 2 and 3 before these are filled in, which works because
    // their numbers are fixed.
    QByteArray finish(const QByteArray& trailerEntries = {})
    {
        const QByteArray toUnicode = add(stream({}, characterMap()));
        m_objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
        m_objects[1] = "<< /Type /Pages /Kids [" + m_pages.join(' ') + "] /Count "
            + QByteArray::number(m_pages.size()) + " >>";
        // Widths are in thousandths of the font size, so 600 at 12 points is 7.2 points.
        m_objects[2]
            = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding /FirstChar 0 "
              "/LastChar 255 /Widths ["
            + QByteArray("600 ").repeated(256) + "] /ToUnicode " + toUnicode + " >>";

        return fileOf(m_objects, trailerEntries);
    }

private:
    /// Characters beyond Latin-1 borrow the 32 codes from here on.
    static constexpr int firstBorrowedCode = 0x80;

    static QByteArray pictureStream(const QImage& picture)
    {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        QByteArray samples;
        // Copied row by row because scan lines are padded to multiples of four bytes: 3 pixels
        // take 9 bytes, but their line takes 12.
        for (int row = 0; row < rgb.height(); ++row)
            samples.append(reinterpret_cast<const char*>(rgb.constScanLine(row)), rgb.width() * 3);
        constexpr int lengthPrefixBytes = 4;
        // qCompress() puts the uncompressed length ahead of the zlib data, and FlateDecode expects
        // the zlib data alone.
        return stream("/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter "
                      "/FlateDecode /Width "
                          + QByteArray::number(rgb.width()) + " /Height " + QByteArray::number(rgb.height()),
                      qCompress(samples, 1).mid(lengthPrefixBytes));
    }

    // Returns a reference to the new object. As numbers start at 1, it is the size after
    // appending: "4 0 R" for the first object after the reserved ones.
    QByteArray add(const QByteArray& object)
    {
        m_objects += object;
        return QByteArray::number(m_objects.size()) + " 0 R";
    }

    // The first character beyond Latin-1 gets 0x80, the next new one 0x81, and a repeated one
    // keeps its code. A document must stay within 32 such characters, as a further one would get
    // 0xa0, which Latin-1 uses itself.
    char codeOf(char32_t character)
    {
        if (character <= 0xff)
            return char(character);
        if (!m_borrowers.contains(character))
            m_borrowers += character;
        return char(firstBorrowedCode + m_borrowers.indexOf(character));
    }

    QByteArray operators(const PdfTextBlock& block)
    {
        // Rounding clears what sine and cosine leave over, and holds only for multiples of 90. A
        // turn of 90 gives the matrix 0 1 -1 0, which sends the line's direction up the page.
        const QTransform turn = QTransform().rotate(block.turn);
        QByteArray result = "BT /Text 12 Tf 14 TL "
            + numbers({std::round(turn.m11()), std::round(turn.m12()), std::round(turn.m21()),
                       std::round(turn.m22()), block.origin.x(), block.origin.y()})
            + " Tm\n";
        for (const QString& line : block.text.split('\n')) {
            QByteArray codes;
            for (const char32_t character : line.toUcs4())
                codes += codeOf(character);
            // Hexadecimal strings need no escapes for brackets or backslashes. T* moves down by
            // the 14 points that TL set, in the turned direction too.
            result += '<' + codes.toHex() + "> Tj T*\n";
        }
        result += "ET\n";
        if (block.replacementText.isEmpty())
            return result;
        // Marked content changes what readers extract, not what is drawn.
        return "/Span << /ActualText <" + block.replacementText.toHex() + "> >> BDC\n" + result + "EMC\n";
    }

    // Tells readers which characters the codes stand for. The ranges map printable ASCII and upper
    // Latin-1 to themselves; the borrowed codes between them get an entry each, such as <80> to
    // <03a9> when U+03A9 came first.
    QByteArray characterMap()
    {
        QByteArray map = "begincmap 1 begincodespacerange <00> <ff> endcodespacerange\n"
                         "2 beginbfrange <20> <7e> <0020> <a0> <ff> <00a0> endbfrange\n";
        // Goes through a copy because codeOf() can append to the list, although the characters met
        // here are already in it.
        for (const char32_t character : QList(m_borrowers))
            map += "1 beginbfchar <" + QByteArray(1, codeOf(character)).toHex() + "> <" + utf16Hex(character)
                + "> endbfchar\n";
        return map + "endcmap";
    }

    QByteArrayList m_objects = QByteArrayList(3); ///< the catalogue, the page tree and the font come first
    QByteArrayList m_pages;
    QList<char32_t> m_borrowers;
};

} // namespace

QByteArray pdfWithPages(const QList<PdfFixturePage>& pages)
{
    PdfBuilder builder;
    for (const PdfFixturePage& page : pages)
        builder.addPage(page);
    return builder.finish();
}

QByteArray textPdf(const QStringList& pageTexts)
{
    QList<PdfFixturePage> pages;
    for (const QString& text : pageTexts)
        pages += {.text = text};
    return pdfWithPages(pages);
}

PdfFixturePage scannedPage(const QString& text)
{
    QImage picture(1200, 600, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QFont font("DejaVu Sans");
    font.setPixelSize(32);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.drawText(picture.rect().adjusted(100, 100, -100, 0), Qt::TextWordWrap, text);
    painter.end();
    // At 200 pixels an inch, 1200 by 600 pixels make a page of 432 by 216 points.
    return {.picture = picture, .mediaBox = QRectF({}, QSizeF(picture.size()) * inch / 200)};
}

QByteArray lockedPdf()
{
    PdfBuilder builder;
    builder.addPage({});
    // Stands in for the 32-byte /O and /U entries, as 64 hexadecimal digits. The empty password,
    // which readers try first, does not match them, so a reader has to ask.
    const QByteArray key = '<' + QByteArray(64, 'a') + '>';
    return builder.finish("/ID [" + key + key + "] /Encrypt << /Filter /Standard /V 1 /R 2 /P -4 /O " + key
                          + " /U " + key + " >>");
}

QByteArray stallingPdf()
{
    return jbig2PicturePdf(QByteArray::fromHex(
        "000000003000010000001300000040000000200000000000005100000000000000012600010000006000000040040000"
        "200000000000000000000003fffdff02fefefeff700ec4e9158ec3c4f756b02e1916e964c93ad2fa8c72b7d314897db4"
        "cfff7fff7f98d948f7c298d1084773ba9522b7582e5122ceff7f071b7be8c0d9c980ea09fa9347ffac"));
}

QByteArray stallingPdf2()
{
    return jbig2PicturePdf(QByteArray::fromHex(
        "000000003000010000001300000040000000200000000000000000000000000000012600010000006000000040020000"
        "20000000000000000000005d03fffdff02fefefeff700ec4e9158ec3c4f756b02e1916e964c93ad2fa8c72b7d314897d"
        "b4cfff7ffd7f98d948f7c298d1084773ba9522b7582e5122ceff7f271b7be8c0d9c980ea09fa9347ffac"));
}

QByteArray endlessPdf()
{
    constexpr int pageCount = 47;
    constexpr int letterCount = 40'000;
    QByteArray content = "BT /Text 10 Tf\n";
    // The factors scatter the letters: letter 20 lands at 740 % 600 = 140 and 1060 % 790 = 270.
    // Each sets its own matrix, so none continues the one before.
    for (int letter = 0; letter < letterCount; ++letter)
        content += "1 0 0 1 " + QByteArray::number(letter * 37 % 600) + ' '
            + QByteArray::number(letter * 53 % 790) + " Tm (" + char('a' + letter % 26) + ") Tj\n";
    // The order fixes the numbers used below: 2 is the page tree, filled in once the pages are
    // known, 3 the shared content and 4 the font.
    QByteArrayList objects{"<< /Type /Catalog /Pages 2 0 R >>",
                           {},
                           stream({}, content + "ET"),
                           "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>"};
    QByteArrayList kids;
    for (int page = 0; page < pageCount; ++page) {
        // Taken before the page is appended, hence the 1: the pages become objects 5 to 51.
        kids += QByteArray::number(objects.size() + 1) + " 0 R";
        objects += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /Text 4 0 R "
                   ">> >> "
                   "/Contents 3 0 R >>";
    }
    objects[1]
        = "<< /Type /Pages /Kids [" + kids.join(' ') + "] /Count " + QByteArray::number(pageCount) + " >>";
    return fileOf(objects);
}

qsizetype figuresIn(const QByteArray& pdf)
{
    QPDF document;
    document.processMemoryFile("stamped", pdf.constData(), pdf.size());
    std::set<QPDFObjGen> figures;
    for (auto& page : QPDFPageDocumentHelper(document).getAllPages()) {
        for (auto& stamp : page.getAnnotations("/Stamp")) {
            QPDFObjectHandle placed
                = stamp.getAppearanceStream("/N").getDict().getKey("/Resources").getKey("/XObject");
            // The set is keyed by object number and generation, so a form that several stamps
            // place counts once.
            for (const auto& [name, figure] : placed.ditems())
                figures.insert(figure.getObjGen());
        }
    }
    return std::ssize(figures);
}

} // namespace quorvel::test
