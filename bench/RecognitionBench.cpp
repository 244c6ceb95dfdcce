// How well and how fast pictures of text are read, beside the tesseract command.

#include "Measuring.h"

#include "engine/PdfText.h"
#include "engine/ScreenScanner.h"
#include "support/PdfFixtures.h"
#include "support/ProsePictures.h"
#include "support/TemporaryFolder.h"
#include "workers/ReaderPool.h"

#include <QRegularExpression>

#include <numeric>

namespace quorvel::bench {
namespace {

using namespace test;

constexpr QSize screenSize(1280, 900);
constexpr QSize scanSize(1700, 2200);
const QStringList fontFamilies{"DejaVu Sans", "Liberation Serif", "Noto Sans", "Liberation Sans", "Carlito"};

/// Real prose that every Debian system has, from a different paragraph for each picture.
QString prose(int firstParagraph)
{
    QStringList paragraphs = QString(contentsOf("/usr/share/common-licenses/GPL-3")).split("\n\n");
    for (QString& paragraph : paragraphs)
        paragraph = paragraph.simplified();
    return paragraphs.mid(firstParagraph).join('\n');
}

QList<ProsePicture> screenshots()
{
    const QColor darkPaper(0x1e1e1e), lightInk(0xd4d4d4), darkInk(0x222222);
    const QRect whole({}, screenSize), sidebar(0, 0, 300, 900), content(300, 0, 980, 900);
    QList<ProsePicture> pictures;
    for (int size = 12; size <= 16; ++size) {
        const QString text = prose(3 + 5 * (size - 12));
        const QList<ProseColumn> layouts[] = {
            {{text, whole, Qt::white, darkInk}},
            {{text, whole, darkPaper, lightInk}},
            {{prose(60), sidebar, darkPaper, lightInk}, {text, content, Qt::white, darkInk}},
        };
        for (const auto& columns : layouts)
            pictures += prosePicture(screenSize, columns,
                                     fontFamilies[(pictures.size() + size) % fontFamilies.size()], size);
    }
    return pictures;
}

QList<ProsePicture> scans()
{
    QList<ProsePicture> pictures;
    for (const double skew : {0, 1, -1}) {
        const QString text = prose(3 + 8 * int(pictures.size()));
        pictures += prosePicture(scanSize, {{text, {150, 150, 1400, 1900}}}, "Liberation Serif", 30, skew);
        pictures
            += prosePicture(scanSize, {{text, {150, 150, 700, 1900}}, {prose(60), {850, 150, 700, 1900}}},
                            "Liberation Sans", 27, skew);
    }
    return pictures;
}

QStringList wordsOf(const QString& text)
{
    static const QRegularExpression separators("[^\\p{L}\\p{N}]+");
    return text.toLower().split(separators, Qt::SkipEmptyParts);
}

double percentRead(const ProsePicture& picture, const QString& text)
{
    const QStringList printed = wordsOf(picture.lines.join(' '));
    QStringList read = wordsOf(text);
    const auto found
        = std::ranges::count_if(printed, [&](const QString& word) { return read.removeOne(word); });
    return 100.0 * found / printed.size();
}

QString textOf(const QImage& image, PictureKind kind)
{
    return ScreenScanner::read(image, kind).lines.join('\n');
}

void reportAccuracy(const QString& name, const QList<double>& percents)
{
    const double mean = std::reduce(percents.begin(), percents.end()) / percents.size();
    report({name + ", words read", mean, "all words", 100, "%", 0.99, Figure::Aim::atLeast});
    report({name + ", on the worst", std::ranges::min(percents), "all words", 100, "%", 0.97,
            Figure::Aim::atLeast});
}

void compareWithCommand(const QString& name, const QList<ProsePicture>& pictures, PictureKind kind)
{
    qputenv("OMP_THREAD_LIMIT", "1");
    const TemporaryFolder folder;
    const QString path = folder.path("picture.png");
    textOf(pictures.first().image, kind); // Loads the recognisers.

    QList<double> percents;
    double seconds = 0, peerSeconds = 0;
    for (const ProsePicture& picture : pictures) {
        QString text;
        seconds += secondsFor([&] { text = textOf(picture.image, kind); }, 1);
        percents += percentRead(picture, text);

        picture.image.save(path);
        peerSeconds += secondsFor("tesseract", {path, "-"}, 1);
    }
    reportAccuracy(name, percents);
    report({name + ", time for one", seconds / pictures.size(), "tesseract", peerSeconds / pictures.size(),
            "s", 0.6});
}

/// The pages of a scroll capture: screenshots in a PDF, which is rendered at another size to be read.
void measureCapturedPages(const QList<ProsePicture>& pictures)
{
    QList<double> percents;
    for (const ProsePicture& picture : pictures) {
        const double pointsPerPixel = percents.size() % 2 ? 1 : 0.5;
        const QRectF box({}, QSizeF(picture.image.size()) * pointsPerPixel);
        const auto document
            = PdfDocument::fromData(pdfWithPages({{.picture = picture.image, .mediaBox = box}}));
        percents += percentRead(picture, textOf(PicturedPage::picture(document, 0), PictureKind::page));
    }
    reportAccuracy("Captured pages", percents);
}

/// The longest reading of a real document that we know of: a long scan, as far as its pages are recognised.
void measureLongScan()
{
    QList<PdfFixturePage> pages;
    for (int page = 0; page < PicturedPage::maxRecognized; ++page) {
        const ProsePicture picture = prosePicture(scanSize, {{prose(3 + page % 100), {150, 150, 1400, 1900}}},
                                                  "Liberation Serif", 30);
        pages += {.picture = picture.image, .mediaBox = {0, 0, 612, 792}};
    }
    const TemporaryFolder folder;
    const QString path = folder.write("long scan.pdf", pdfWithPages(pages));
    const auto deadline = ReaderPool::defaults().limits.overall;
    report({.name = QString("Read a scan of %1 pages, all recognised").arg(PicturedPage::maxRecognized),
            .ours = secondsFor(builtProgram("quorvel-probe"), {"read", path}, 1),
            .peerName = "a job's deadline",
            .peer = double(deadline.count()) / 1000,
            .aimedRatio = 0.2});
}

const Section recognition("recognition", [] {
    measureLongScan();
    compareWithCommand("Screenshots", screenshots(), PictureKind::screen);
    compareWithCommand("Scans", scans(), PictureKind::page);
    measureCapturedPages(screenshots());
});

} // namespace
} // namespace quorvel::bench
