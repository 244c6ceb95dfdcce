/*
 * Builds the highlighted PDF in three steps: get pages with the places of the matches, group the
 * places into marks, and paint the marks. A PDF keeps its own pages, a large text becomes an
 * excerpt in small monospaced type, and other documents are laid out as rich text.
 */
#include "copies/HighlightedCopy.h"

#include "copies/Excerpt.h"
#include "copies/PdfPages.h"
#include "copies/layout/Pagination.h"
#include "engine/DocumentText.h"
#include "engine/FileKinds.h"
#include "engine/PlainText.h"
#include "platform/pdf/PdfDocument.h"

#include <QFileInfo>

namespace quorvel::HighlightedCopy {

namespace {

constexpr double excerptPointSize = 9;

Pages pages(const QString& path, const WordSearch& search)
{
    if (DocumentText::extensionOf(path) == "pdf")
        return pdfPages(path, search);

    if (DocumentText::isLargeText(path)) {
        const auto [text, matches]
            = excerpt(DocumentText::plainText(path), QFileInfo(path).fileName(), search);
        TextStyle style;
        style.pitch = TextStyle::Pitch::monospaced;
        style.pointSize = excerptPointSize;
        return paginate(RichText::plain(text, style), matches, search.stop);
    }

    const RichText text = DocumentText::richText(path);
    // The offsets count in this very string, so the search and the layout must share one text.
    return paginate(text, search.matchesIn(text.string()), search.stop);
}

} // namespace

std::optional<QByteArray> build(const Request& request, CoreEngine& engine, std::stop_token stop)
{
    try {
        const Pages plain = pages(request.path, {request.terms, request.options, engine, stop});
        // A stopped step returns early with an incomplete result, so the flag is checked before
        // the result is used.
        if (stop.stop_requested())
            return std::nullopt;
        QByteArray copy = draw(plain, marks(plain, request.numbering), request.colors, request.style, stop);
        if (stop.stop_requested())
            return std::nullopt;
        return copy;
    } catch (const PdfError&) {
        throw ReadError(DocumentText::Failure::unreadable);
    }
}

} // namespace quorvel::HighlightedCopy
