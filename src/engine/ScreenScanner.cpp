/*
 * Turns a picture into lines of text in reading order, and turns matches on those lines back into
 * rectangles on the picture. `read` takes its lines from `recognize`, which works strip by strip,
 * and notes which lines continue on the next. `boxes` passes those lines to the engine and uses
 * the strip kept with each line to place its matches. Strips and `Line::box` measure upwards from
 * the bottom, recognised boxes and results downwards from the top, and `flipped` converts between
 * the two.
 */
#include "engine/ScreenScanner.h"

#include "engine/ReadingOrder.h"
#include "platform/WorkProgress.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace quorvel::ScreenScanner {
namespace {

/// Each strip answers for so many rows, and sees a margin of its neighbours' rows above and below them.
constexpr int keptRows = 900;
constexpr int marginRows = 100;
/// Two strips never measure a line quite alike, so each may think that it belongs to the other.
constexpr int disputedRows = 20;

// In heights of the taller line.
constexpr double joinedHeightDifference = 0.35;
// Negative, since the boxes of neighbouring lines may overlap a little.
constexpr double leastJoinedGap = -0.25;
constexpr double mostJoinedGap = 1.6;

// Its own inverse. A rectangle at y 0.1 with height 0.2 goes to y 0.7, and back.
QRectF flipped(const QRectF& fractions)
{
    return {fractions.x(), 1 - fractions.bottom(), fractions.width(), fractions.height()};
}

bool isAmong(const QList<Line>& lines, const Line& line)
{
    return std::ranges::any_of(lines,
                               [&](const Line& other) { return other.box.contains(line.box.center()); });
}

QList<Line> inReadingOrder(const QList<Line>& lines)
{
    QList<QRectF> boxes;
    for (const Line& line : lines)
        boxes += flipped(line.box);

    QList<Line> ordered;
    for (const qsizetype index : readingOrder(boxes))
        ordered += lines[index];
    return ordered;
}

// Lines of height 0.02 with a gap of 0.01 between them join, at half a height; a gap of 0.04 is
// two heights and keeps them apart. They must also overlap sideways, so the top of the next column
// does not continue the foot of this one.
bool continuesOn(const Line& line, const Line& next)
{
    const QRectF upper = flipped(line.box);
    const QRectF lower = flipped(next.box);
    const double height = std::max(upper.height(), lower.height());
    const double gap = lower.top() - upper.bottom();
    return std::abs(upper.height() - lower.height()) < joinedHeightDifference * height
        && gap > leastJoinedGap * height && gap < mostJoinedGap * height && upper.right() > lower.left()
        && lower.right() > upper.left();
}

bool isCharacterBoundary(const QString& text, qsizetype offset)
{
    // Needed because the finder moves a position outside the text to its nearest end, which would
    // then pass as a boundary.
    if (offset < 0 || offset > text.size())
        return false;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(offset);
    return characters.isAtBoundary();
}

std::optional<QRectF> boxOf(const RecognizedText& text, LineMatch::Range range)
{
    if (!isCharacterBoundary(text.string, range.start) || !isCharacterBoundary(text.string, range.end))
        return std::nullopt;
    return text.boundingBox(range.start, range.end);
}

} // namespace

QRectF inPicture(const QRectF& rect, const Strip& strip)
{
    // For rows 800 to 1900 of 2000, `bottom` is 0.05 and `height` 0.55, so `top` is 0.4. The
    // middle of the strip then lies at 0.675, which is row 1350.
    const double top = 1 - strip.bottom - strip.height;
    return {rect.x(), top + rect.y() * strip.height, rect.width(), rect.height() * strip.height};
}

QList<Line> recognize(const QImage& picture, PictureKind kind, const Recognizer& recognizer)
{
    const int height = picture.height();
    const bool isOneStrip = height <= keptRows + marginRows;

    QList<Line> lines;
    // A picture of 2000 rows gives the strips 0 to 1000, 800 to 1900 and 1700 to 2000.
    for (int firstKept = 0; firstKept < height; firstKept += isOneStrip ? height : keptRows) {
        const int top = std::max(firstKept - marginRows, 0);
        const int end = std::min(firstKept + keptRows + marginRows, height);
        const QImage rows = picture.copy(0, top, picture.width(), end - top);
        if (rows.isNull())
            break;

        const Strip strip{double(height - end) / height, double(end - top) / height};
        // Only lines of earlier strips count as duplicates; lines of the same strip are not
        // compared with each other.
        const QList<Line> earlier = lines;
        for (const RecognizedText& text : recognizer(rows, kind)) {
            const Line line{text, flipped(inPicture(text.box, strip)), strip};
            // Counted from the first kept row. A line measured at row 905 by the first strip is
            // left to the second, which may measure it at 895, or -5 here, and still takes it.
            const int centre = int(text.box.center().y() * rows.height()) + top - firstKept;
            if (isOneStrip || (centre >= -disputedRows && centre < keptRows && !isAmong(earlier, line)))
                lines += line;
        }
        WorkProgress::tick();
    }
    // Strip after strip, a neighbouring column would come between the halves of a paragraph.
    return inReadingOrder(lines);
}

Reading read(const QImage& picture, PictureKind kind, const Recognizer& recognizer)
{
    const QList<Line> lines = recognize(picture, kind, recognizer);
    Reading reading;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const Line& line = lines[index];
        reading.lines += line.text.string;
        reading.joins += index + 1 < lines.size() && continuesOn(line, lines[index + 1]);
        reading.candidates += line.text;
        reading.strips += line.strip;
    }
    return reading;
}

QList<HighlightBox> boxes(const Reading& reading, const QStringList& terms, MatchOptions options,
                          CoreEngine& engine)
{
    if (terms.isEmpty())
        return {};
    const LineMatches matches
        = engine.matchLines(reading.lines, terms, options, reading.joins, CoreEngine::CountOnly::included)
              .result();

    QList<HighlightBox> found;
    int latest = -1;
    // Only painted matches continue, and a counted one may start on a line that they pass through.
    int latestPainted = 0;
    for (qsizetype line = 0; line < std::min(matches.size(), reading.candidates.size()); ++line) {
        for (const LineMatch& match : matches[line]) {
            // If painted match 0 runs on and counted match 1 starts on the same line, the next
            // line's continued piece gets 0 again, not 1.
            const int number = match.continued ? latestPainted : ++latest;
            if (!match.countOnly)
                latestPainted = number;
            if (const auto box = boxOf(reading.candidates[line], match.range))
                found += {match.term, inPicture(*box, reading.strips[line]), number, match.countOnly};
        }
    }
    return found;
}

} // namespace quorvel::ScreenScanner
