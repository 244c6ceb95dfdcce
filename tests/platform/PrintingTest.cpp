/*
 * Checks how a PrintJob becomes sheets, and what a print server receives. Most tests pass the job
 * to printSheets and read the resulting PDF back through PdfDocument, comparing sizes, colours or
 * the order of the page texts. The last one starts its own CUPS server in a temporary folder,
 * submits to it and reads the spooled file. There the server must be listening before the first
 * job is submitted.
 */
#include "platform/printing/PrintSheets.h"

#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfStamps.h"
#include "support/PdfFixtures.h"
#include "support/ProcessGroup.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QFile>

namespace quorvel::test {
namespace {

PrintJob jobFor(const QByteArray& pdf)
{
    return {.pdf = pdf, .title = "Job", .layout = {QPageSize(QPageSize::Letter), QPageLayout::Portrait, {}}};
}

// Joins the trimmed texts of all pages, so that with one letter to a page the result spells out
// the page order.
QString pageTexts(const QByteArray& pdf)
{
    const PdfDocument document = PdfDocument::fromData(pdf);
    QString texts;
    for (int page = 0; page < document.pageCount(); ++page)
        texts += document.pageText(page).text.trimmed();
    return texts;
}

TEST(Printing, PagesAreTurnedToFitAndScaledDownButNeverUp)
{
    struct Case {
        const char* name;
        PdfFixturePage page;
        QSizeF word; ///< zero for the side that does not matter
    };
    // The width of the ten-character word on a sheet when it is not scaled.
    constexpr double length = 72;
    const QString word = "0123456789";
    const QRectF twiceLetter(0, 0, 1224, 1584);
    // The small page keeps its size, while the one of twice Letter is halved, so 72 becomes 36.
    // The cropped page already fits by its crop box and is not scaled. The wide page is turned to
    // fit the upright sheet, so its word runs vertically and the height is measured; the last page
    // is turned back, so its word runs horizontally again.
    for (const auto& [name, page, expected] : {
             Case{"small", {.text = word, .mediaBox = {0, 0, 200, 300}}, {length, 0}},
             Case{"large", {.text = word, .mediaBox = twiceLetter}, {length / 2, 0}},
             Case{"cropped",
                  {.text = word, .mediaBox = twiceLetter, .cropBox = {99, 99, 612, 792}},
                  {length, 0}},
             Case{"wide", {.text = word, .mediaBox = {0, 0, 792, 612}}, {0, length}},
             Case{"shown on its side", {.text = word, .rotation = 90}, {length, 0}},
         }) {
        const PdfDocument sheets = PdfDocument::fromData(printSheets(jobFor(pdfWithPages({page}))));
        EXPECT_EQ(sheets.geometry(0).shownSize(), QSizeF(612, 792)) << name;
        const QList<QRectF> rects = sheets.pageText(0).lineRects(0, word.size());
        ASSERT_EQ(rects.size(), 1) << name;
        if (expected.width() > 0)
            EXPECT_NEAR(rects[0].width(), expected.width(), 1) << name;
        else
            EXPECT_NEAR(rects[0].height(), expected.height(), 1) << name;
    }
}

TEST(Printing, AnnotationsArePrintedInColourOrInGray)
{
    // The square's middle is (306, 396), the centre of a Letter page, where the colour is read
    // below.
    PdfCanvas canvas({206, 296, 200, 200});
    QPainterPath square;
    square.addRect(canvas.bounds());
    canvas.setBlendMode(Canvas::BlendMode::multiply);
    canvas.fill(square, Qt::red);
    PrintJob job = jobFor(stampPdf(textPdf({"text"}), 1, [&](int) { return QList<PdfStamp>{{canvas, {}}}; }));
    // Takes the job by reference, so each call prints it with the settings it has by then.
    const auto centre = [&] {
        return PdfDocument::fromData(printSheets(job))
            .render(0, 1, PdfDocument::Annotations::hidden)
            .pixelColor(306, 396);
    };
    EXPECT_EQ(centre(), QColor(Qt::red));

    job.grayscale = true;
    EXPECT_EQ(centre().saturation(), 0);
    // White has no saturation either, so this makes sure that the square is still there and darker
    // than the paper.
    EXPECT_LT(centre().value(), 200);
}

TEST(Printing, AFileGetsTheChosenPagesCopiesAndOrder)
{
    PrintJob job = jobFor(textPdf({"a", "b", "c", "d"}));
    // The range runs past the four pages and is cut to those that exist, leaving a, c and d.
    job.pages = QPageRanges::fromString("1,3-9");
    job.copies = 2;
    EXPECT_EQ(pageTexts(printSheets(job)), "acdacd");

    // Copies of a page now follow each other directly, and the pages run backwards: d twice, c
    // twice, a twice.
    job.collated = false;
    job.lastPageFirst = true;
    EXPECT_EQ(pageTexts(printSheets(job)), "ddccaa");

    // No page of the document is in this range, which is an error rather than an empty print.
    job.pages = QPageRanges::fromString("5");
    EXPECT_THROW(printSheets(job), Error);
}

TEST(Printing, CupsGetsTheChosenPagesOnceAndARefusalIsAnError)
{
    // The printer is stopped, so its job stays in the spool.
    const TemporaryFolder folder;
    const QByteArray root = QFile::encodeName(folder.path());
    folder.write("printers.conf",
                 "<Printer Open>\nDeviceURI file:/dev/null\nState Stopped\nAccepting Yes\n</Printer>\n"
                 "<Printer Closed>\nDeviceURI file:/dev/null\nState Stopped\nAccepting No\n</Printer>\n");
    QByteArray files = "AccessLog stderr\nErrorLog stderr\nPageLog stderr\n";
    files += "Printcap " + root + "/printcap\n";
    // Keeps the server's state and its spool inside the temporary folder, where the test can read
    // them.
    for (const char* directive : {"ServerRoot", "CacheDir", "StateDir", "RequestRoot", "TempDir"})
        files += directive + (' ' + root) + '\n';
    const QString server = folder.write("cupsd.conf",
                                        "Listen " + root
                                            + "/socket\nBrowsing No\n"
                                              "<Policy default>\n<Limit All>\n</Limit>\n</Policy>\n");
    ProcessGroup programs;
    // With -f the server stays in the foreground, so the process started here is the server
    // itself.
    programs.add().start("/usr/sbin/cupsd",
                         {"-f", "-c", server, "-s", folder.write("cups-files.conf", files)});
    // Points the CUPS library in this process at the test's server; it has to be set before the
    // first submit.
    qputenv("CUPS_SERVER", root + "/socket");
    // The server starts on its own time, and its socket appears only once it has got that far.
    // Without it the rest cannot work, so the test ends here.
    ASSERT_TRUE(eventually([&] { return QFile::exists(folder.path("socket")); }));

    PrintJob job = jobFor(textPdf({"a", "b", "c"}));
    job.pages = QPageRanges::fromString("2-3");
    job.copies = 2;
    job.printer = "Open";
    submit(job);
    // The first document of job 1 in the spool. It holds the two pages once although two copies
    // are wanted, so the copies are not written into the file.
    EXPECT_EQ(pageTexts(contentsOf(folder.path("d00001-001"))), "bc");

    // The first printer exists but does not accept jobs, and the second is not in printers.conf.
    for (const char* printer : {"Closed", "Unknown"}) {
        job.printer = printer;
        EXPECT_THROW(submit(job), Error) << printer;
    }
}

} // namespace
} // namespace quorvel::test
