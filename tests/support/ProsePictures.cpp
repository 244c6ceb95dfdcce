/*
 * Paints columns of prose into an image and records where each drawn word ended up, so that a test
 * can compare what a reader finds with what is really there. Each column's paragraphs are broken
 * into lines, and each line is painted and logged in one step, so text that does not fit is
 * missing from the record as well. The painter carries the font and the skew through all the
 * steps, and word boxes are taken through that same transform.
 */
#include "support/ProsePictures.h"

#include <QPainter>

namespace quorvel::test {
namespace {

// In sizes of the type.
constexpr double margin = 1.2;
constexpr double linePitch = 1.4;
constexpr double paragraphGap = 0.7;

// Fills each line greedily. A word wider than `width` still gets a line of its own, unbroken, and
// an empty paragraph gives no lines.
QStringList wrapped(const QString& paragraph, const QFontMetricsF& metrics, double width)
{
    QStringList lines;
    for (const QString& word : paragraph.split(' ', Qt::SkipEmptyParts)) {
        if (lines.isEmpty() || metrics.horizontalAdvance(lines.last() + ' ' + word) > width)
            lines += word;
        else
            lines.last() += ' ' + word;
    }
    return lines;
}

// `origin` is the left end of the baseline, so boxes start one ascent above it.
void drawLine(QPainter& painter, const QString& line, QPointF origin, ProsePicture& picture)
{
    painter.drawText(origin, line);
    picture.lines += line;

    const QFontMetricsF metrics(painter.font());
    // Turns first, then scales to fractions. For a skewed picture mapRect() gives the upright
    // rectangle around the turned word.
    const QTransform toFractions = painter.transform()
        * QTransform::fromScale(1.0 / picture.image.width(), 1.0 / picture.image.height());
    qsizetype start = 0;
    for (const QString& word : line.split(' ')) {
        const QRectF box(origin + QPointF(metrics.horizontalAdvance(line.left(start)), -metrics.ascent()),
                         QSizeF(metrics.horizontalAdvance(word), metrics.height()));
        picture.words += {word, toFractions.mapRect(box)};
        // Relies on wrapped() joining words with exactly one space.
        start += word.size() + 1;
    }
}

void drawColumn(QPainter& painter, const ProseColumn& column, ProsePicture& picture)
{
    painter.fillRect(column.area, column.paper);
    painter.setPen(column.ink);

    // With 20 pixel type the margin is 24, the line pitch 28 and the gap between paragraphs
    // another 14.
    const int size = painter.font().pixelSize();
    const QRect area = column.area - QMargins(size, size, size, size) * margin;
    int baseline = area.top() + size;
    for (const QString& paragraph : column.text.split('\n')) {
        for (const QString& line : wrapped(paragraph, QFontMetricsF(painter.font()), area.width())) {
            // Ends the whole column, later paragraphs included. A baseline on the last row still
            // counts, with its descenders reaching into the margin.
            if (baseline > area.bottom())
                return;
            drawLine(painter, line, QPointF(area.left(), baseline), picture);
            baseline += qRound(linePitch * size);
        }
        baseline += qRound(paragraphGap * size);
    }
}

} // namespace

ProsePicture prosePicture(QSize size, const QList<ProseColumn>& columns, const QString& fontFamily,
                          int pixelSize, double skewDegrees)
{
    ProsePicture picture;
    picture.image = QImage(size, QImage::Format_RGB32);
    picture.image.fill(Qt::white);

    QFont font(fontFamily);
    font.setPixelSize(pixelSize);
    QPainter painter(&picture.image);
    painter.setFont(font);
    const QPointF centre = QRectF(picture.image.rect()).center();
    // Points pass through these in reverse: centre to the origin, turn, and back, so the picture
    // turns about its middle.
    painter.translate(centre);
    painter.rotate(skewDegrees);
    painter.translate(-centre);
    for (const ProseColumn& column : columns)
        drawColumn(painter, column, picture);
    // Otherwise the painter would still be active on the image while the return value is made.
    painter.end();
    return picture;
}

} // namespace quorvel::test
