/*
 * Builds highlighted copies of files in a temporary folder and reads finished PDFs back, so that
 * tests can check what ended up in them. Stamps are read from the annotations with the qpdf
 * library, while painted text is found by drawing the pages and looking at the colour behind each
 * character. These readers need just the bytes of a PDF, not the fixture.
 */
#include "CopyFixture.h"

#include "copies/Marks.h"
#include "engine/DocumentText.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/Qpdf.h"

#include <QProcess>

#include <cmath>
#include <set>

#include <qpdf/QPDFPageDocumentHelper.hh>

namespace quorvel::test {

namespace {

constexpr double pixelsPerPoint = 2;

// Dark pixels, with red at 200 or less, are not counted, so the letters themselves have no say. Of
// the others, blue below 150 means yellow. An empty area has no pixels and gives false.
bool isMostlyYellow(const QImage& picture, const QRect& area)
{
    int white = 0;
    int yellow = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (const QRgb pixel = picture.pixel(x, y); qRed(pixel) > 200)
                ++(qBlue(pixel) < 150 ? yellow : white);
        }
    }
    return yellow > white;
}

} // namespace

HighlightedCopy::Request CopyFixture::requestFor(const QString& name, const QByteArray& contents,
                                                 const QStringList& terms) const
{
    // paintedTexts depends on this colour, as yellow is what isMostlyYellow looks for.
    return {m_folder.write(name, contents), terms, {}, {Qt::yellow}};
}

QByteArray CopyFixture::copyOf(const HighlightedCopy::Request& request)
{
    return HighlightedCopy::build(request, m_engine).value();
}

qint64 CopyFixture::countOf(const HighlightedCopy::Request& request)
{
    // Counts in the text of the original and not in the copy, so the total can be held against the
    // number of stamps.
    return m_engine.scan(DocumentText::extract(request.path).text, request.terms, request.options)
        .result()
        ->total;
}

QByteArray CopyFixture::qpdf(const QStringList& options, const QByteArray& pdf) const
{
    QProcess process;
    // The input file comes first, so the options must also name the output where a PDF is wanted
    // back, with - for standard output.
    process.start("qpdf", QStringList(m_folder.write("qpdf input.pdf", pdf)) + options);
    EXPECT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    return process.readAllStandardOutput();
}

QList<QRectF> stampsIn(const QByteArray& pdf)
{
    QPDF document;
    // QPDF reads from these bytes without copying them, so pdf has to outlive document.
    document.processMemoryFile("copy", pdf.constData(), pdf.size());
    QList<QRectF> stamps;
    for (auto& page : QPDFPageDocumentHelper(document).getAllPages()) {
        for (auto& stamp : page.getAnnotations("/Stamp")) {
            // PDF coordinates run upwards, so top() of the resulting rectangle is the lower edge
            // on the page.
            const auto [left, lower, right, upper] = stamp.getRect();
            if (stamp.getFlags() == an_print)
                stamps += QRectF(QPointF(left, lower), QPointF(right, upper));
        }
    }
    return stamps;
}

QList<int> stampTurnsIn(const QByteArray& pdf)
{
    QPDF document;
    document.processMemoryFile("copy", pdf.constData(), pdf.size());
    QList<int> turns;
    for (auto& page : QPDFPageDocumentHelper(document).getAllPages()) {
        for (auto& stamp : page.getAnnotations("/Stamp")) {
            if (stamp.getFlags() != an_print)
                continue;
            QPDFObjectHandle matrix = stamp.getAppearanceStream("/N").getDict().getKey("/Matrix");
            // The first two entries of the matrix are the cosine and sine of the turn, scale
            // aside. Without a matrix the drawing is not turned.
            const double degrees = matrix.isArray()
                ? qRadiansToDegrees(std::atan2(matrix.getArrayItem(1).getNumericValue(),
                                               matrix.getArrayItem(0).getNumericValue()))
                : 0;
            // atan2 gives -180 to 180 degrees, so -90 becomes 270. Rounding comes first, as the
            // angle is seldom a whole number after the arithmetic.
            turns += (static_cast<int>(std::lround(degrees)) + 360) % 360;
        }
    }
    return turns;
}

QStringList paintedTexts(const QByteArray& pdf)
{
    const PdfDocument document = PdfDocument::fromData(pdf);
    QString painted;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QImage picture = document.render(page, pixelsPerPoint);
        // Turns the page upright, then scales to pixels and flips y, as image rows run downwards.
        // Subtracting the corner puts the crop box at the picture's origin: on an unturned page
        // 800 points high, a box from 700 to 710 lands on rows 180 to 200.
        const QTransform turn = HighlightedCopy::toUpright(document.geometry(page).rotation)
            * QTransform::fromScale(pixelsPerPoint, -pixelsPerPoint);
        const QPointF corner = turn.mapRect(document.geometry(page).cropBox).topLeft();
        const auto [text, boxes] = document.pageText(page);
        for (qsizetype index = 0; index < text.size(); ++index) {
            const QRect area = turn.mapRect(boxes[index]).translated(-corner).toRect() & picture.rect();
            // An unpainted character becomes a line break, which ends the stretch. Spaces are kept
            // whatever their colour, so a painted phrase stays together, while a line break in the
            // text itself still splits it.
            painted += text[index].isSpace() || isMostlyYellow(picture, area) ? text[index] : u'\n';
        }
        painted += u'\n';
    }
    QStringList stretches;
    for (const QString& stretch : painted.split(u'\n'))
        stretches += stretch.trimmed();
    stretches.removeAll("");
    return stretches;
}

} // namespace quorvel::test
