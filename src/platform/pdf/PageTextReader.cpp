#include "platform/pdf/PageTextReader.h"

#include <Page.h>
#include <TextOutputDev.h>

namespace quorvel {
namespace {

/// Poppler then measures in points.
constexpr double resolution = 72;

char32_t usableCharacter(Unicode code)
{
    const bool isUsable = code >= ' ' && code <= QChar::LastValidCodePoint && !QChar::isSurrogate(code);
    return isUsable ? char32_t(code) : char32_t(QChar::ReplacementCharacter);
}

void append(PdfPageText& page, char32_t character, const QRectF& box = {})
{
    for (const char16_t unit : QChar::fromUcs4(character)) {
        page.text += QChar(unit);
        page.characterBoxes += box;
    }
}

void appendLine(PdfPageText& page, const TextLine& line, const PdfPageGeometry& geometry)
{
    const QSizeF size = geometry.shownSize();
    for (const TextWord* word = line.getWords(); word; word = word->getNext()) {
        for (int index = 0; index < word->getLength(); ++index) {
            double left = 0, top = 0, right = 0, bottom = 0;
            word->getCharBBox(index, &left, &top, &right, &bottom);
            const QRectF fractions(QPointF(left / size.width(), top / size.height()),
                                   QPointF(right / size.width(), bottom / size.height()));
            append(page, usableCharacter(*word->getChar(index)),
                   geometry.toPageSpace(fractions.normalized()));
        }
        if (word->hasSpaceAfter() && word->getNext())
            append(page, ' ');
    }
}

} // namespace

PdfPageText readPageText(Page& page, const PdfPageGeometry& geometry)
{
    TextOutputDev device(nullptr, /* physLayout */ false, 0, /* rawOrder */ false, /* append */ false);
    page.display(&device, resolution, resolution, 0, /* useMediaBox */ false, /* crop */ false,
                 /* printing */ false);

    PdfPageText result;
    for (const TextFlow* flow = device.getFlows(); flow; flow = flow->getNext()) {
        for (const TextBlock* block = flow->getBlocks(); block; block = block->getNext()) {
            for (const TextLine* line = block->getLines(); line; line = line->getNext()) {
                if (!result.text.isEmpty())
                    append(result, '\n');
                appendLine(result, *line, geometry);
            }
        }
    }
    return result;
}

} // namespace quorvel
