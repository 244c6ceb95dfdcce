/*
 * Paints one row of the documents table and tells where its remove button and tool tips lie.
 * Painting, hit testing and tips all start from ColumnGrid, which cuts a line into five cells, so
 * they agree on the geometry. The helpers takeRight and takeSquare shrink the rectangle they are
 * given, which makes the order of their calls decide the layout. The wording of kind, coverage and
 * tips comes from DocumentTexts.
 */
#include "ui/documents/DocumentRow.h"

#include "platform/desktop/FileIcon.h"
#include "theme/Badges.h"
#include "theme/Fonts.h"
#include "theme/Progress.h"
#include "theme/Shapes.h"
#include "theme/Symbols.h"
#include "ui/documents/DocumentTexts.h"

namespace quorvel {
namespace {

constexpr int sidePadding = 18;
constexpr int verticalPadding = 10;
constexpr int columnGap = 12;
constexpr int iconSide = 18;
constexpr int iconGap = 8;
constexpr int markGap = 6;
constexpr int removeSymbolSide = 13;
constexpr int fractionWidth = 34;

/// Cuts `width` off the right of `room`, and a gap with it.
QRect takeRight(QRect& room, int width, int gap = columnGap)
{
    // QRect::right() is the last column inside, hence the 1 added here and taken off below. In a
    // room from 0 to 99, a width of 20 and a gap of 12 give a cell from 80 to 99 and leave 0 to
    // 67.
    const QRect cell(room.right() + 1 - width, room.top(), width, room.height());
    room.setRight(cell.left() - 1 - gap);
    return cell;
}

/// Cuts a square, centred in its height, off the left of `room`, and a gap with it.
QRect takeSquare(QRect& room, int side, int gap)
{
    const QRect square(room.left(), room.top() + (room.height() - side) / 2, side, side);
    // setLeft keeps the right edge, so the room gets narrower: by 26 for a side of 18 and a gap of
    // 8.
    room.setLeft(square.right() + 1 + gap);
    return square;
}

// The cell is a copy, so cutting the icon off it leaves the caller's grid alone. The name is drawn
// in what remains.
void paintName(QPainter& painter, QRect cell, const FileItem& file)
{
    fileIcon(file.name()).paint(&painter, takeSquare(cell, iconSide, iconGap));
    drawTextLine(painter, cell, file.name(), Fonts::callout(QFont::Medium), Brand::primary());
}

void paintCoverage(QPainter& painter, QRect cell, const FileItem& file, const QStringList& terms)
{
    const QString text = DocumentTexts::coverage(file, terms);
    const qsizetype termCount = terms.size();
    QFont font = Fonts::caption();
    QColor color = Brand::secondary();

    // Goes by the shown status, so a document whose counts belong to other words is painted as
    // being read.
    switch (DocumentTexts::shownStatus(file, terms)) {
    case FileItem::Status::reading:
        Spinner::paint(painter, takeSquare(cell, Spinner::miniSide, markGap));
        break;
    case FileItem::Status::failed:
        color = Brand::orange();
        paintSymbol(painter, takeSquare(cell, Spinner::miniSide, markGap), Symbol::warningFilled, color);
        break;
    case FileItem::Status::ready: {
        // Long word lists need more room for their figures; all bars give up the same.
        const QFont completeFont = Fonts::caption(QFont::DemiBold);
        // Both places of the pattern take the same number, so 120 words are measured as "120/120",
        // in the bold face that a complete row uses. No row's figures need more than that.
        const int longest = textSize(QString("%1/%1").arg(termCount), completeFont).width();
        QRect bar = cell;
        // From here on `cell` is the place of the figures at the right, and `bar` the rest of the
        // column.
        cell = takeRight(bar, std::max(fractionWidth, longest), iconGap);

        const qint64 found = file.result ? file.result->matched : 0;
        CoverageBar{found, termCount}.paint(painter, bar);
        // Without any words, 0 of 0 would pass for complete, hence the first test.
        if (termCount > 0 && found == termCount) {
            font = completeFont;
            color = Brand::tint();
        }
        break;
    }
    }
    drawTextLine(painter, cell, text, font, color, Qt::AlignLeft, Qt::ElideRight);
}

void paintTotal(QPainter& painter, const QRect& cell, qint64 total)
{
    const CountPill pill{QString::number(total)};
    QRect rect(QPoint(), pill.size());
    // Centring settles the height, and moveRight then shifts the pill sideways only. In the other
    // order the centring would undo the alignment.
    rect.moveCenter(cell.center());
    rect.moveRight(cell.right());
    pill.paint(painter, rect);
}

} // namespace

ColumnGrid::ColumnGrid(const QRect& line)
    : document(line.adjusted(sidePadding, 0, -sidePadding, 0))
{
    remove = takeRight(document, 20);
    matches = takeRight(document, 76);
    coverage = takeRight(document, 170);
    type = takeRight(document, 86);
}

int DocumentRow::height()
{
    return std::max(iconSide, CountPill{}.size().height()) + 2 * verticalPadding;
}

QRect DocumentRow::removeButton(const QRect& rect)
{
    QRect cell = ColumnGrid(rect).remove;
    // The square is as wide as its column, 20, so the place to click is larger than the painted
    // symbol of 13.
    return takeSquare(cell, cell.width(), 0);
}

void DocumentRow::paint(QPainter& painter) const
{
    const bool marked = selected || hover != Hover::none;
    if (marked)
        painter.fillRect(rect, selected ? Brand::rowSelected() : Brand::rowHover());
    // Drawn after the background, which would cover it. bottom() is the last pixel row inside the
    // rectangle, so the line does not reach into the next row.
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, withOpacity(Brand::hairline(), 0.6));

    const ColumnGrid grid(rect);
    paintName(painter, grid.document, file);
    drawTextLine(painter, grid.type, DocumentTexts::kind(file), Fonts::caption(), Brand::secondary(),
                 Qt::AlignLeft, Qt::ElideRight);
    paintCoverage(painter, grid.coverage, file, terms);
    if (file.result)
        paintTotal(painter, grid.matches, file.result->total);
    if (marked) {
        QRect symbol(0, 0, removeSymbolSide, removeSymbolSide);
        symbol.moveCenter(grid.remove.center());
        paintSymbol(painter, symbol, Symbol::removeCircle,
                    hover == Hover::removeButton ? Brand::tint() : Brand::tertiary());
    }
}

QString DocumentRow::toolTip(QPoint position) const
{
    if (removeButton(rect).contains(position))
        return "Remove “" + file.name() + "” from the list";
    return ColumnGrid(rect).coverage.contains(position) ? DocumentTexts::coverageHelp(file, terms)
                                                        : QString();
}

} // namespace quorvel
