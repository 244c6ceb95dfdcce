#include "copies/PdfPages.h"

#include "engine/PdfText.h"
#include "engine/RegularFile.h"
#include "engine/ScreenScanner.h"
#include "platform/pdf/LogicalOrder.h"

#include <algorithm>

namespace quorvel::HighlightedCopy {

namespace {

struct Page {
    PdfPageGeometry geometry;
    PdfPageText text;
    bool isRecognized = false;
};

/// Empty when recognition fails: the other pages still get their marks.
PdfPageText recognizedText(const QImage& picture, const PdfPageGeometry& geometry)
{
    PdfPageText page;
    try {
        for (const ScreenScanner::Line& line : ScreenScanner::recognize(picture, PictureKind::page)) {
            if (!page.text.isEmpty()) {
                page.text += u'\n';
                page.characterBoxes.emplaceBack();
            }
            page.text += line.text.string;
            for (const QRectF& box : line.text.characterBoxes)
                page.characterBoxes += geometry.toPageSpace(ScreenScanner::inPicture(box, line.strip));
        }
    } catch (const Error&) {
        return {};
    }
    return page;
}

std::vector<Page> readPages(const QString& path, const WordSearch& search)
{
    const PdfDocument document = DocumentText::openPdf(path);
    std::vector<Page> pages(document.pageCount());
    DocumentText::forEachPage(document, path, [&](const PdfDocument& source, int index) {
        if (search.stop.stop_requested())
            return;
        pages[index] = {source.geometry(index), source.pageText(index)};
        pages[index].text.characterBoxes.squeeze();
    });

    if (search.terms.isEmpty())
        return pages;

    int recognized = 0;
    for (int index = 0; index < std::ssize(pages) && recognized < PicturedPage::maxRecognized; ++index) {
        Page& page = pages[index];
        if (search.stop.stop_requested() || !PicturedPage::isNearlyEmpty(page.text.text))
            continue;
        // Counted whether or not it can be drawn, as the reading counts it, or the copy would recognise a
        // later page than the count did.
        ++recognized;
        const QImage picture = PicturedPage::picture(document, index);
        if (picture.isNull())
            continue;
        if (const PdfPageText text = recognizedText(picture, page.geometry); !text.text.isEmpty())
            page = {page.geometry, text, true};
    }
    return pages;
}

/// The turn that brings the line at `offset` upright. It need not be the page's own: a page may be shown
/// sideways, and the headings of a wide table may run up.
int uprightRotation(const Page& page, qsizetype offset)
{
    const int shown = page.geometry.rotation;
    if (page.isRecognized)
        return shown;

    const auto& [text, boxes] = page.text;
    const qsizetype lineStart = text.lastIndexOf(u'\n', offset) + 1;
    const qsizetype lineFeed = text.indexOf(u'\n', offset);
    const qsizetype lineEnd = lineFeed < 0 ? text.size() : lineFeed;
    QPointF run = boxes.value(lineEnd - 1).center() - boxes.value(lineStart).center();
    // The text is in the order in which it is read, so Arabic and Hebrew begin at the right.
    if (readsRightToLeft(QStringView(text).sliced(lineStart, lineEnd - lineStart)))
        run = -run;

    if (run.isNull())
        return shown;
    if (std::abs(run.y()) > std::abs(run.x()))
        return run.y() > 0 ? 90 : 270;
    // Mirrored text runs to the left as well, so only the page can say that a line is upside down.
    return shown == 180 && run.x() < 0 ? 180 : 0;
}

QList<Place> placesOn(const Page& page, int index, qsizetype pageStart, const QList<TextMatch>& matches)
{
    QList<Place> places;
    for (const TextMatch& match : matchesTouching(matches, pageStart, pageStart + page.text.text.size())) {
        const qsizetype start = std::max<qsizetype>(match.start - pageStart, 0);
        for (const QRectF& rect : page.text.lineRects(start, match.end - pageStart))
            places.append({match, index, rect, uprightRotation(page, start)});
    }
    if (page.isRecognized)
        sortIntoReadingOrder(places);
    return places;
}

QByteArray contentsOf(const QString& path)
{
    const RegularFile file(path);
    return file.read(0, file.size());
}

} // namespace

Pages pdfPages(const QString& path, const WordSearch& search)
{
    const std::vector<Page> pages = readPages(path, search);
    QByteArrayList texts;
    for (const Page& page : pages)
        texts += page.text.text.toUtf8();
    const QList<TextMatch> matches = search.matchesIn(texts.join(DocumentText::pageSeparator));

    Pages result{contentsOf(path), {}, {}};
    qsizetype pageStart = 0;
    for (int index = 0; index < std::ssize(pages); ++index) {
        result.boxes += pages[index].geometry.cropBox;
        result.places += placesOn(pages[index], index, pageStart, matches);
        pageStart += pages[index].text.text.size() + DocumentText::pageSeparator.size();
    }
    return result;
}

void sortIntoReadingOrder(std::span<Place> places)
{
    const auto upright = [](const Place& place) { return toUpright(place.rotation).mapRect(place.rect); };
    // "On one line" is not transitive, so it cannot be a sort's comparison. Lines are gathered first.
    std::stable_sort(places.begin(), places.end(), [&](const Place& one, const Place& other) {
        return upright(one).center().y() > upright(other).center().y();
    });
    for (auto lineStart = places.begin(); lineStart != places.end();) {
        const QRectF first = upright(*lineStart);
        const auto lineEnd = std::find_if(lineStart + 1, places.end(), [&](const Place& place) {
            const QRectF rect = upright(place);
            return first.center().y() - rect.center().y() >= 0.5 * std::min(first.height(), rect.height());
        });
        std::stable_sort(lineStart, lineEnd, [&](const Place& one, const Place& other) {
            return upright(one).left() < upright(other).left();
        });
        lineStart = lineEnd;
    }
}

} // namespace quorvel::HighlightedCopy
