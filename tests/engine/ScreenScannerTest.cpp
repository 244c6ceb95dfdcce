/*
 * Checks how tall pictures are cut into strips and how their lines are merged, ordered, joined and
 * highlighted, with a made-up recogniser in place of a real one. MadeUpPicture writes row numbers
 * into its first pixel column; ScreenScanner::read hands each strip to linesIn(), which learns
 * from the pixel where the strip lies and returns the lines that fit in it. linesIn() also records
 * the strips, so a test looks at them after read(). The highlight tests pass the reading on to
 * ScreenScanner::boxes.
 */
#include "engine/ScreenScanner.h"

#include "support/Testing.h"

namespace quorvel {
namespace {

using testing::ElementsAre;

/// A line of a made-up picture, in its pixels.
struct Printed {
    QString text;
    QRectF box;
};

/// Stands in for the recogniser: it finds the lines that lie wholly within each strip, the last one first.
class MadeUpPicture {
public:
    static constexpr int width = 1000;

    MadeUpPicture(int height, QList<Printed> lines)
        : m_picture(width, height, QImage::Format_RGB32)
        , m_lines(std::move(lines))
    {
        // Marks each row with its own number, from which linesIn() tells a strip's place. This
        // needs strips that keep the first column at its full size, and rows below 65,536.
        for (int row = 0; row < height; ++row)
            m_picture.setPixel(0, row, row);
    }

    ScreenScanner::Reading read()
    {
        return ScreenScanner::read(m_picture, PictureKind::screen,
                                   [this](const QImage& strip, PictureKind) { return linesIn(strip); });
    }

    QList<std::pair<int, int>> strips; ///< the first row of each, and the first row below it
    // Shifts the lines by this many pixels for each strip read before: none in the first strip,
    // once in the second.
    double driftPerStrip = 0;

private:
    QList<RecognizedText> linesIn(const QImage& strip)
    {
        // The mask takes off the opaque alpha that pixel() adds: row 800 comes back as 0xff000320.
        const int top = strip.pixel(0, 0) & 0xffff;
        QList<RecognizedText> found;
        for (const auto& [text, box] : m_lines) {
            const QRectF moved = box.translated(0, driftPerStrip * strips.size() - top);
            if (moved.top() < 0 || moved.bottom() > strip.height())
                continue;
            // The box is given in fractions of the strip, not of the picture, so the scanner has
            // to map it back.
            RecognizedText line{
                text, {}, QTransform::fromScale(1.0 / width, 1.0 / strip.height()).mapRect(moved)};
            // All characters of a line get the same width: "a big data" on 100 pixels gives 10 to
            // each.
            const double step = line.box.width() / text.size();
            for (qsizetype index = 0; index < text.size(); ++index)
                line.characterBoxes
                    += QRectF(line.box.x() + index * step, line.box.y(), step, line.box.height());
            found.prepend(line);
        }
        // Must follow the loop, where strips.size() still has to be the number of earlier strips
        // for the drift to be right.
        strips.append({top, top + strip.height()});
        return found;
    }

    QImage m_picture;
    QList<Printed> m_lines;
};

TEST(ScreenScanner, CutsTallPicturesIntoOverlappingStripsAndTakesEveryLineOnce)
{
    // A picture of 950 rows stays whole, while 1001 rows need a second strip, which starts 200
    // rows above the end of the first.
    const std::pair<int, QList<std::pair<int, int>>> cases[] = {
        {950, {{0, 950}}},
        {1001, {{0, 1000}, {800, 1001}}},
        {1800, {{0, 1000}, {800, 1800}}},
        {1801, {{0, 1000}, {800, 1801}, {1700, 1801}}},
    };
    for (const auto& [height, strips] : cases) {
        QList<Printed> lines;
        QStringList texts;
        // Lines of 10 rows with gaps of 5, so several lie wholly in the overlap: the one at 810 is
        // found by both strips and must appear once.
        for (int row = 0; row + 10 <= height; row += 15) {
            texts += QString::number(row);
            lines += {texts.last(), QRectF(0, row, 100, 10)};
        }
        MadeUpPicture picture(height, lines);

        EXPECT_EQ(picture.read().lines, texts);
        EXPECT_EQ(picture.strips, strips);
    }
}

TEST(ScreenScanner, ALineThatTwoStripsMeasureDifferentlyIsNeitherLostNorDoubled)
{
    // Row 900 is the middle of the overlap from 800 to 1000. With centre 901 and drift -3 the
    // first strip sees the line below it and the second, at 898, above it, so a plain cut there
    // would lose the line. With 899 and 3 each strip sees it on its own side, and it would be
    // doubled.
    for (const auto& [centre, drift] : {std::pair{901, -3}, std::pair{899, 3}}) {
        MadeUpPicture picture(1500, {{"border", QRectF(0, centre - 10, 100, 20)}});
        picture.driftPerStrip = drift;

        EXPECT_EQ(picture.read().lines, QStringList{"border"});
    }
}

TEST(ScreenScanner, JoinsLinesOfLikeHeightThatStandCloseBelowEachOther)
{
    const QRectF first(100, 100, 300, 20);
    const std::pair<QRectF, bool> cases[] = {
        {{100, 150, 300, 20}, true}, {{100, 154, 300, 20}, false}, // gaps of 1.5 and 1.7 heights
        {{100, 116, 300, 20}, true}, {{100, 114, 300, 20}, false}, // overlaps of 0.2 and 0.3
        {{100, 125, 300, 14}, true}, {{100, 125, 300, 12}, false}, // smaller by 30 % and 40 %
        {{390, 125, 300, 20}, true}, {{410, 125, 300, 20}, false}, // under its end, and beside it
    };
    for (const auto& [second, isJoined] : cases) {
        // There is one entry for each line, telling whether the next line continues it, so the
        // last is false.
        EXPECT_THAT(MadeUpPicture(500, {{"first", first}, {"second", second}}).read().joins,
                    ElementsAre(isJoined, false))
            << second.x() << ' ' << second.y() << ' ' << second.height();
    }
}

TEST(ScreenScanner, ReadsColumnByColumnAlsoAcrossStrips)
{
    QList<Printed> lines{{"title", {50, 800, 900, 20}}};
    for (int row = 0; row < 4; ++row)
        lines += {QString("sidebar %1").arg(row), QRectF(20, 835 + 44 * row, 150, 20)};
    for (const int left : {200, 600}) {
        // Rows 4 and 5 stand 60 pixels lower, which leaves a gap of 66 from 928 to 994 in both
        // columns. Reading must still finish the left column before the right one.
        for (int row = 0; row < 6; ++row)
            lines += {QString("column %1 %2").arg(left).arg(row),
                      QRectF(left, 830 + 26 * row + (row > 3 ? 60 : 0), 360, 20)};
    }
    lines += {"footer", {50, 1150, 900, 20}};

    QStringList expected;
    for (const Printed& line : lines)
        expected += line.text;
    EXPECT_EQ(MadeUpPicture(1400, lines).read().lines, expected);
}

TEST(ScreenScanner, NumbersMatchesAndPlacesTheirPiecesOnTheWholePicture)
{
    // With 10 pixels to a character, "data" covers 60 to 100 in the first line and "set" 0 to 30
    // in the second. The lines are 5 pixels apart and so join, which lets "data set" match across
    // them.
    const auto reading
        = MadeUpPicture(2000, {{"a big data", {0, 880, 100, 20}}, {"set of big", {0, 905, 100, 20}}}).read();
    CoreEngine engine;

    QStringList described;
    for (const HighlightBox& box : ScreenScanner::boxes(reading, {"big", "data set", "data"}, {}, engine)) {
        const QRect pixels = QTransform::fromScale(1000, 2000).mapRect(box.rect).toRect();
        described += QString("term %1 match %2 at %3,%4 %5x%6%7")
                         .arg(box.term)
                         .arg(box.match)
                         .arg(pixels.x())
                         .arg(pixels.y())
                         .arg(pixels.width())
                         .arg(pixels.height())
                         .arg(box.countOnly ? " counted" : "");
    }

    // Numbers run over the matches of all terms together. The two pieces of "data set" share
    // number 2, and the "data" inside it has a number of its own but is only counted.
    EXPECT_THAT(described,
                ElementsAre("term 0 match 0 at 20,880 30x20", "term 2 match 1 at 60,880 40x20 counted",
                            "term 1 match 2 at 60,880 40x20", "term 1 match 2 at 0,905 30x20",
                            "term 0 match 3 at 70,905 30x20"));
    EXPECT_TRUE(ScreenScanner::boxes(reading, {}, {}, engine).isEmpty());
}

TEST(ScreenScanner, AMatchOverThreeLinesKeepsItsNumberPastOneThatIsOnlyCounted)
{
    const auto reading
        = MadeUpPicture(500,
                        {{"big", {0, 0, 30, 20}}, {"data", {0, 25, 40, 20}}, {"set big", {0, 50, 70, 20}}})
              .read();
    CoreEngine engine;

    QList<int> numbers;
    for (const HighlightBox& box : ScreenScanner::boxes(reading, {"big data set", "data"}, {}, engine))
        numbers += box.match;
    // The third number is the "data" inside the long match; the piece on the last line must still
    // carry 0.
    EXPECT_THAT(numbers, ElementsAre(0, 0, 1, 0));
}

} // namespace
} // namespace quorvel
