/*
 * Groups the places of matches into marks, numbers them, and paints them onto the PDF as stamps.
 * marks() joins the lines of one match on one page and asks a Counter for a number once for each
 * match. draw() then has stampPdf call back for a page's stamps, which are drawn in upright space
 * and turned back into page space.
 */
#include "copies/Marks.h"

#include "copies/PaintedAnnotations.h"
#include "platform/pdf/PdfStamps.h"

namespace quorvel::HighlightedCopy {

namespace {

constexpr QColor systemYellow(0xFF, 0xCC, 0x00);

template <typename Annotation>
PdfStamp stampOf(const Annotation& annotation, const QTransform& upright)
{
    PdfCanvas canvas(annotation.bounds());
    annotation.draw(canvas);
    // The canvas was drawn upright, so its stamp carries the inverse turn.
    return {canvas, upright.inverted()};
}

QList<PdfStamp> stampsOf(const QList<Mark>& marks, int page, const QRectF& pageBox,
                         const QList<QColor>& colors, HighlightStyle style)
{
    QList<PdfStamp> stamps;
    // The page fills the upper 32 bits and the mark's index the lower: the third mark of page 2
    // gets 2 * 2^32 + 2. Seeds therefore differ between pages as well.
    quint64 seed = static_cast<quint64>(page) << 32;
    for (const Mark& mark : marks) {
        // Colours repeat when there are fewer than words: with three, term 4 takes colour 1.
        const QColor ink = colors.isEmpty() ? systemYellow : colors[mark.term % colors.size()];
        // Painted along the text and then turned with it, or a pen would cross turned words instead.
        const QTransform upright = toUpright(mark.rotation);
        QList<QRectF> rects;
        for (const QRectF& rect : mark.rects)
            rects += upright.mapRect(rect);

        stamps += stampOf(PaintedHighlight{rects, style, ink, seed}, upright);
        if (mark.number)
            stamps += stampOf(
                PaintedTag{*mark.number, rects.first(), style, ink, upright.mapRect(pageBox), seed}, upright);
        ++seed;
    }
    return stamps;
}

} // namespace

Counter::Counter(CopyNumbering numbering)
    : m_numbering(numbering)
{
}

std::optional<int> Counter::next(int term)
{
    switch (m_numbering) {
    case CopyNumbering::off:
        return std::nullopt;
    case CopyNumbering::perWord:
        // A missing count starts at zero, so a word's first match gets 1.
        return ++m_counts[term];
    case CopyNumbering::all:
        return ++m_total;
    }
    Q_UNREACHABLE();
}

QList<QList<Mark>> marks(const Pages& pages, CopyNumbering numbering)
{
    struct Position {
        int page = 0;
        qsizetype index = 0;
    };

    QList<QList<Mark>> marks(pages.boxes.size());
    Counter counter(numbering);
    // No two matches start at one offset, and other matches may come between the lines of one.
    QHash<qsizetype, Position> markByStart;
    for (const auto& [match, page, rect, rotation] : pages.places) {
        const auto known = markByStart.constFind(match.start);
        const bool isNew = known == markByStart.cend();
        if (!isNew && known->page == page) {
            marks[page][known->index].rects.append(rect);
            continue;
        }
        // Replaces the position from an earlier page. A match with lines on pages 0, 0 and 1 gives
        // a numbered mark with two rectangles, then an unnumbered one on page 1 that later lines
        // there join.
        markByStart.insert(match.start, {page, marks[page].size()});
        marks[page].append({match.term, {rect}, isNew ? counter.next(match.term) : std::nullopt, rotation});
    }
    return marks;
}

QByteArray draw(const Pages& pages, const QList<QList<Mark>>& marks, const QList<QColor>& colors,
                HighlightStyle style, std::stop_token stop)
{
    const auto stampsOfPage
        = [&](int page) { return stampsOf(marks.value(page), page, pages.boxes[page], colors, style); };
    return stampPdf(pages.pdf, static_cast<int>(pages.boxes.size()), stampsOfPage, std::move(stop));
}

QTransform toUpright(int rotation)
{
    // With y up, rotate() turns counterclockwise, so the clockwise turn is its complement: for 90
    // it turns by 270, and text that ran up runs right.
    return QTransform().rotate((360 - rotation) % 360);
}

} // namespace quorvel::HighlightedCopy
