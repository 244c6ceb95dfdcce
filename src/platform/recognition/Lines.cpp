/*
 * Regroups recognised words into lines of text and gives each character a box in fractions of the
 * picture. Rows are cut at wide gaps, pieces that share a baseline and lie close together are
 * joined, and the lines are then cut again at the narrow gutters between columns. Distances are
 * judged in ems estimated from the words themselves, so the same limits serve small and large
 * type. Every row passed in must hold at least one word.
 */
#include "platform/recognition/Lines.h"

#include <QTransform>

#include <algorithm>

namespace quorvel::recognition {
namespace {

// The proportions of common typefaces, in ems.
constexpr double ascenderHeight = 0.74;
constexpr double xHeight = 0.53;
constexpr double descenderDepth = 0.21;
constexpr double lineAscent = 0.83;
constexpr double lineDescent = 0.24;
constexpr double widestWordGap = 1.5;
constexpr double narrowestGutter = 0.9;
constexpr double alignmentTolerance = 0.35;
constexpr double gutterReach = 5.5;

constexpr double gutterOverUsualGap = 1.4;
// Includes the piece that starts with the word itself, so three more have to agree.
constexpr int leastGutterLines = 4;

double medianOf(QList<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

bool hasAnyOf(const QString& text, QStringView characters)
{
    return std::ranges::any_of(text, [&](QChar character) { return characters.contains(character); });
}

/// The size of a word's type, from its height and from how far its letters reach.
double emOf(const Word& word)
{
    // “can” has only low letters, so a height of 10.6 gives an em of 20 (10.6 / 0.53). “page” also
    // reaches below the baseline, and 14.8 / (0.53 + 0.21) gives 20 too.
    const bool isLow = std::ranges::all_of(word.text, [](QChar character) {
        return QStringView(u"acegmnopqrsuvwxyz.,:;-").contains(character);
    });
    const double depth = hasAnyOf(word.text, u"gjpqyç()[]{}|@") ? descenderDepth
        : hasAnyOf(word.text, u",;Q/")                          ? descenderDepth / 2
                                                                : 0;
    return word.box.height() / ((isLow ? xHeight : ascenderHeight) + depth);
}

double emOf(const Row& row)
{
    QList<double> sizes;
    for (const Word& word : row) {
        // Longer words are surer witnesses, and a lone dash or dot is none.
        const auto letters
            = std::ranges::count_if(word.text, [](QChar unit) { return unit.isLetterOrNumber(); });
        sizes += QList<double>(letters, emOf(word));
    }
    return sizes.isEmpty() ? emOf(row.first()) : medianOf(sizes);
}

double gapBetween(const Word& one, const Word& other)
{
    // The larger difference is the gap whichever word is on the left; it is negative when the
    // words overlap.
    return std::max(other.box.left() - one.box.right(), one.box.left() - other.box.right());
}

/// Cuts the rows before each word for which `isCut(row, index, em)` holds.
template <typename IsCut>
QList<Row> split(const QList<Row>& rows, IsCut isCut)
{
    QList<Row> pieces;
    for (const Row& row : rows) {
        const double em = emOf(row);
        for (qsizetype index = 0; index < row.size(); ++index) {
            if (index == 0 || isCut(row, index, em))
                pieces.emplace_back();
            pieces.last() += row[index];
        }
    }
    return pieces;
}

bool followsWideGap(const Row& row, qsizetype index, double em)
{
    return gapBetween(row[index - 1], row[index]) > widestWordGap * em;
}

/// Whether the gap before a word could be a gutter. All gaps are broad in a typewriter's face.
bool followsBroadGap(const Row& row, qsizetype index, double em)
{
    const double gap = gapBetween(row[index - 1], row[index]);
    if (gap < narrowestGutter * em)
        return false;
    QList<double> gaps;
    for (qsizetype other = 1; other < row.size(); ++other)
        gaps += gapBetween(row[other - 1], row[other]);
    // With gaps of 5, 6 and 20 the median is 6, and 20 passes because it exceeds 8.4. In a row of
    // two words the only gap is its own median, so it never passes.
    return gap > gutterOverUsualGap * medianOf(gaps);
}

/// A narrow gutter differs from a broad gap between words in that it recurs on the lines around.
QList<Row> splitAtGutters(const QList<Row>& rows)
{
    // Cutting at every broad gap shows where columns might start. At an em of 20, a start supports
    // the word when it is less than 7 units away sideways and less than 110 by baseline.
    const QList<Row> candidates = split(rows, followsBroadGap);
    return split(rows, [&](const Row& row, qsizetype index, double em) {
        const Word& word = row[index];
        const auto startsInLine = [&](const Row& other) {
            return std::abs(other.first().box.left() - word.box.left()) < alignmentTolerance * em
                && std::abs(other.first().baseline - word.baseline) < gutterReach * em;
        };
        return followsBroadGap(row, index, em)
            && std::ranges::count_if(candidates, startsInLine) >= leastGutterLines;
    });
}

// Tells whether a piece can follow the line's last word. Right-to-left text is left unjoined,
// since pieces are appended from left to right.
bool continues(const Row& line, const Row& piece)
{
    const Word& end = line.last();
    const Word& start = piece.first();
    const double rise = std::abs(end.baseline - start.baseline);
    if (rise > std::max(end.box.height(), start.box.height()) || start.box.left() < end.box.center().x())
        return false;
    // The smaller type sets the limits: with ems of 10 and 20, the baselines must differ by less
    // than 3.5 and the gap may reach 15.
    const double em = std::min(emOf(line), emOf(piece));
    return rise < alignmentTolerance * em && gapBetween(end, start) <= widestWordGap * em
        && !end.text.isRightToLeft() && !start.text.isRightToLeft();
}

QList<Row> joinedPieces(QList<Row> pieces)
{
    // In this order a piece needs to be tried only at the end of each line. The lines come out by
    // the left edge of their first piece, not from top to bottom.
    std::ranges::stable_sort(pieces, {}, [](const Row& piece) { return piece.first().box.left(); });
    QList<Row> lines;
    for (const Row& piece : pieces) {
        const auto line
            = std::ranges::find_if(lines, [&](const Row& before) { return continues(before, piece); });
        if (line == lines.end())
            lines += piece;
        else
            *line += piece;
    }
    return lines;
}

double usualWidth(QChar unit)
{
    if (unit.isMark())
        return 0;
    if (QStringView(u"ijlI.,:;!|'‘’").contains(unit))
        return 0.26;
    if (QStringView(u"frt-()[]/\"“”").contains(unit))
        return 0.36;
    if (QStringView(u"mwMW@%—").contains(unit))
        return 0.85;
    return unit.isUpper() ? 0.68 : 0.56;
}

/// Shares a word's box among its characters by their usual widths: the recogniser's own boxes for them are
/// wrong ten times as often.
void appendWord(RecognizedText& line, const QString& text, const QRectF& box)
{
    double total = 0;
    for (const QChar unit : text)
        total += usualWidth(unit);

    const bool isRightToLeft = text.isRightToLeft();
    double offset = 0;
    for (const QChar unit : text) {
        // In a box 111 wide, “mi” gets 85 for the m and 26 for the i. A word of combining marks
        // alone has a total of 0, so its boxes get no width.
        const double width = total > 0 ? box.width() * usualWidth(unit) / total : 0;
        const double left = isRightToLeft ? box.right() - offset - width : box.left() + offset;
        line.characterBoxes += QRectF(left, box.top(), width, box.height());
        offset += width;
    }
    line.string += text;
}

RecognizedText lineOf(const Row& row, const QTransform& toFractions)
{
    const double em = emOf(row);
    RecognizedText line;
    for (const Word& word : row) {
        // One em for the whole row gives its words boxes of equal height, 21.4 for an em of 20,
        // while each keeps its own baseline.
        const QRectF box = toFractions.mapRect(QRectF(word.box.left(), word.baseline - lineAscent * em,
                                                      word.box.width(), (lineAscent + lineDescent) * em));
        if (line.string.isEmpty()) {
            line.box = box;
        } else {
            line.string += ' ';
            // The space gets an empty box, so that characterBoxes keeps one entry for each unit of
            // the string.
            line.characterBoxes.emplace_back();
            line.box |= QRectF(box.left(), line.box.top(), box.width(), line.box.height());
        }
        appendWord(line, word.text, box);
    }
    return line;
}

} // namespace

QList<RecognizedText> linesOf(const QList<Row>& rows, QSizeF pictureSize)
{
    const auto toFractions = QTransform::fromScale(1 / pictureSize.width(), 1 / pictureSize.height());
    QList<RecognizedText> lines;
    // Joining comes before the cut at gutters, because the usual gap is judged over the whole
    // line.
    for (const Row& row : splitAtGutters(joinedPieces(split(rows, followsWideGap))))
        lines += lineOf(row, toFractions);
    return lines;
}

} // namespace quorvel::recognition
