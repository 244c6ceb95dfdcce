/*
 * Extracts a PDF's text in two passes. The first shares the pages out among up to four threads,
 * takes each page's own text and marks those with hardly any. The second runs on the calling
 * thread alone and puts recognised text in place of marked pages, up to a limit. Page indices tie
 * the passes together, so the result keeps page order whichever thread read a page.
 */
#include "engine/PdfText.h"

#include "engine/ScreenScanner.h"

#include <QTextBoundaryFinder>

#include <atomic>
#include <future>
#include <vector>

namespace quorvel {
namespace {

constexpr int leastCharactersOfTextPage = 20;
constexpr double pixelsPerPoint = 200.0 / 72;
constexpr double pixelLimit = 60'000'000;

/// A further thread opens the document anew, which pays only when it then has many pages to read.
constexpr int leastPagesPerThread = 24;
constexpr int maxThreads = 4;

struct PageText {
    QByteArray text;
    bool isNearlyEmpty = false;
};

std::vector<PageText> ownTexts(const PdfDocument& document, const QString& path)
{
    std::vector<PageText> pages(document.pageCount());
    std::atomic<qint64> bytes = 0;
    // Runs on several threads at once. The vector has its full size already and each index is
    // handed out once, so no two threads write the same element; only the byte total is shared,
    // hence atomic.
    DocumentText::forEachPage(document, path, [&](const PdfDocument& source, int page) {
        const QString text = source.pageText(page).text;
        pages[page] = {text.toUtf8(), PicturedPage::isNearlyEmpty(text)};
        pages[page].text.squeeze();
        if ((bytes += pages[page].text.size()) > DocumentText::maxTextBytes)
            throw ReadError(DocumentText::Failure::tooLarge);
    });
    return pages;
}

QList<int> pagesToRecognize(const std::vector<PageText>& pages)
{
    QList<int> candidates;
    for (int page = 0; page < std::ssize(pages) && candidates.size() < PicturedPage::maxRecognized; ++page) {
        if (pages[page].isNearlyEmpty)
            candidates += page;
    }
    return candidates;
}

QByteArray recognizedText(const QImage& picture)
{
    QStringList lines;
    for (const ScreenScanner::Line& line : ScreenScanner::recognize(picture, PictureKind::page))
        lines += line.text.string;
    return lines.join('\n').toUtf8();
}

} // namespace

bool PicturedPage::isNearlyEmpty(const QString& pageText)
{
    // Enough for twenty of any real script's characters, and spares looking at the whole of every page.
    constexpr qsizetype examinedUnits = 400;
    const QStringView start = QStringView(pageText).trimmed().left(examinedUnits);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, start);
    // With 19 characters the twentieth step finds no boundary and gives true; with 20 the loop
    // runs out.
    for (int count = 0; count < leastCharactersOfTextPage; ++count) {
        if (characters.toNextBoundary() < 0)
            return true;
    }
    return false;
}

QString PicturedPage::progressLine(int page, int pages)
{
    return QString("OCR page %1 of %2").arg(page).arg(pages);
}

bool PicturedPage::isProgressLine(const QString& line)
{
    const QStringList words = line.split(' ');
    bool pageRead = false;
    bool pagesRead = false;
    const int page = words.value(2).toInt(&pageRead);
    const int pages = words.value(4).toInt(&pagesRead);
    // Rebuilding the line rejects what toInt() lets through: "OCR page 03 of 12" parses, but comes
    // back with a plain 3.
    return words.size() == 5 && pageRead && pagesRead && page >= 1 && page <= pages && pages <= maxRecognized
        && line == progressLine(page, pages);
}

QImage PicturedPage::picture(const PdfDocument& document, int page)
{
    const QSizeF size = document.geometry(page).shownSize() * pixelsPerPoint;
    // Checked before rendering, so that an oversized page never gets its pixels allocated. A page
    // of 595 by 842 points comes to about 3.9 million.
    if (size.width() * size.height() >= pixelLimit)
        return {};
    return document.render(page, pixelsPerPoint);
}

PdfDocument DocumentText::openPdf(const QString& path)
{
    try {
        return PdfDocument::fromFile(path);
    } catch (const PdfError& error) {
        throw ReadError(error.reason() == PdfError::Reason::locked ? Failure::locked : Failure::unreadable);
    }
}

void DocumentText::forEachPage(const PdfDocument& document, const QString& path, const PageVisitor& visit)
{
    const int pageCount = document.pageCount();
    std::atomic<int> nextPage = 0;
    const auto visitPages = [&](const PdfDocument& source) {
        for (int page = nextPage++; page < pageCount; page = nextPage++)
            visit(source, page);
    };

    std::vector<std::future<void>> helpers;
    // The calling thread counts as the first: 47 pages give no helper, 48 give one, and 96 or more
    // give three.
    for (int thread = 1; thread < std::min(maxThreads, pageCount / leastPagesPerThread); ++thread)
        helpers.push_back(std::async(std::launch::async, [&] { visitPages(openPdf(path)); }));
    // If this throws, the futures' destructors still wait for the helpers, which use this
    // function's locals by reference. get() passes on a helper's own exception.
    visitPages(document);
    for (auto& helper : helpers)
        helper.get();
}

DocumentText::Extracted DocumentText::pdf(const QString& path, const Progress& progress)
{
    const PdfDocument document = openPdf(path);
    const std::vector<PageText> pages = ownTexts(document, path);

    QByteArrayList texts;
    for (const PageText& page : pages)
        texts += page.text;

    bool usedOCR = false;
    const QList<int> candidates = pagesToRecognize(pages);
    for (qsizetype index = 0; index < candidates.size(); ++index) {
        if (progress)
            progress(PicturedPage::progressLine(int(index + 1), int(candidates.size())));
        const int page = candidates[index];
        // A page where nothing is recognised keeps the little text it had, and does not count as
        // OCR.
        if (const QByteArray text = recognizedText(PicturedPage::picture(document, page)); !text.isEmpty()) {
            texts[page] = text;
            usedOCR = true;
        }
    }
    return {texts.join(pageSeparator), usedOCR};
}

} // namespace quorvel
