/*
 * Rebuilds a PDF so that each chosen page becomes a drawing on a new sheet of the job's paper.
 * Annotations are first merged into the page content, then each chosen page is wrapped as a form
 * and placed within the margins, and last a new page tree and catalogue replace the old ones.
 * Copies, order and grey are worked in only for a job without a printer, since CUPS options carry
 * them otherwise.
 */
#include "platform/printing/PrintSheets.h"

#include "platform/Error.h"
#include "platform/pdf/PdfRewriting.h"
#include "platform/pdf/Qpdf.h"

#include <QRectF>

#include <qpdf/QPDFPageDocumentHelper.hh>

#include <algorithm>

namespace quorvel {
namespace {

using Object = QPDFObjectHandle;
using Sheets = std::vector<Object>;

bool isLandscape(const Object::Rectangle& box)
{
    return box.urx - box.llx > box.ury - box.lly;
}

/// The page as a viewer shows it, but lying the way that `area` does.
Object pageAsForm(QPDFPageObjectHelper page, const Object::Rectangle& area)
{
    // qpdf cuts a form at the trim box; viewers show the crop box.
    page.getObjectHandle().replaceKey("/TrimBox", page.getCropBox());
    const Object::Rectangle box = page.getCropBox().getArrayAsRectangle();
    Object rotation = page.getAttribute("/Rotate", false);
    const bool isOnItsSide = rotation.isInteger() && rotation.getIntValue() % 180 != 0;
    // A 595 by 842 box with /Rotate 90 is shown wide, so for an upright area it is turned by
    // another 270 degrees and ends at 0. This has to come before the form is made, which takes the
    // rotation into its matrix.
    if ((isLandscape(box) != isOnItsSide) != isLandscape(area))
        page.rotatePage(270, true);
    return page.getFormXObjectForPage();
}

Object makeSheet(QPDF& pdf, const QPDFPageObjectHelper& page, const PrintJob& job)
{
    const QSizeF paper = job.layout.fullRect(QPageLayout::Point).size();
    const QMarginsF margins = job.layout.margins(QPageLayout::Point);
    const Object::Rectangle area(margins.left(), margins.bottom(), paper.width() - margins.right(),
                                 paper.height() - margins.top());

    Object sheet = pdf.makeIndirectObject(Object::parse(
        "<< /Type /Page /Resources << /XObject << >> /ExtGState << /Gray << /BM /Saturation >> >> >> >>"));
    sheet.replaceKey("/MediaBox", Object::newFromRectangle({0, 0, paper.width(), paper.height()}));
    const Object form = pageAsForm(page, area);
    sheet.getKey("/Resources").getKey("/XObject").replaceKey("/Page", form);

    std::string content = QPDFPageObjectHelper(sheet).placeFormXObject(form, "/Page", area);
    if (job.grayscale && job.printer.isEmpty()) {
        const std::string fillPaper
            = QString("1 g 0 0 %1 %2 re f\n").arg(paper.width()).arg(paper.height()).toStdString();
        // White painted in the Saturation blend mode takes the colour out of what lies beneath and
        // keeps its lightness. The paper is painted first to give the blend an opaque ground.
        content = "q " + fillPaper + "Q\n" + content + "/Gray gs " + fillPaper;
    }
    sheet.replaceKey("/Contents", pdf.newStream(content));
    return sheet;
}

Sheets asAPrinterWouldStackThem(Sheets sheets, const PrintJob& job)
{
    if (job.lastPageFirst)
        std::reverse(sheets.begin(), sheets.end());
    // Two copies of sheets A and B give A B A B when collated, else A A B B. With the last page
    // first they become B A B A or B B A A.
    Sheets stack;
    for (int set = 0; set < (job.collated ? job.copies : 1); ++set) {
        for (const Object& sheet : sheets)
            stack.insert(stack.end(), job.collated ? 1 : job.copies, sheet);
    }
    return stack;
}

void replacePages(QPDF& pdf, const Sheets& sheets, const QString& title)
{
    // A new catalogue leaves behind the outline and whatever else leads to the pages that were not chosen.
    Object tree = pdf.makeIndirectObject(Object::parse("<< /Type /Pages /Kids [] >>"));
    for (Object sheet : sheets) {
        sheet.replaceKey("/Parent", tree);
        // A sheet can occur several times, but each entry of the page tree needs a page object of
        // its own. The shallow copies still share one content stream.
        tree.getKey("/Kids").appendItem(pdf.makeIndirectObject(sheet.shallowCopy()));
    }
    tree.replaceKey("/Count", Object::newInteger(std::ssize(sheets)));
    // Layers in the placed pages depend on /OCProperties, so it is taken from the old root before
    // that is replaced.
    const Object catalogue
        = Object::newDictionary({{"/Type", Object::newName("/Catalog")},
                                 {"/Pages", tree},
                                 {"/OCProperties", pdf.getRoot().getKey("/OCProperties")}});
    const Object info = Object::newDictionary({{"/Title", Object::newUnicodeString(title.toStdString())}});
    pdf.getTrailer().replaceKey("/Root", pdf.makeIndirectObject(catalogue));
    pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(info));
    // The tree was not changed through qpdf's page methods, so its cached page list has to be
    // renewed.
    pdf.updateAllPagesCache();
}

Sheets sheetsOfChosenPages(QPDF& pdf, const PrintJob& job)
{
    QPDFPageDocumentHelper document(pdf);
    // A form holds only page content, so annotations must be merged into it before a page is
    // wrapped.
    document.flattenAnnotations(an_print, an_invisible | an_hidden);

    Sheets sheets;
    int number = 0;
    for (const QPDFPageObjectHelper& page : document.getAllPages()) {
        ++number;
        if (job.pages.isEmpty() || job.pages.contains(number))
            sheets.push_back(makeSheet(pdf, page, job));
    }
    return job.printer.isEmpty() ? asAPrinterWouldStackThem(sheets, job) : sheets;
}

} // namespace

QByteArray printSheets(const PrintJob& job)
{
    bool hasSheets = false;
    const QByteArray bytes = rewritePdf(job.pdf, [&](QPDF& pdf) {
        const Sheets sheets = sheetsOfChosenPages(pdf, job);
        hasSheets = !sheets.empty();
        replacePages(pdf, sheets, job.title);
    });
    if (!hasSheets)
        throw Error(noChosenPagesError);
    return bytes;
}

} // namespace quorvel
