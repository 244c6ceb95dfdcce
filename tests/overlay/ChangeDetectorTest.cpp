/*
 * Checks how two fingerprints of a window are graded, and when a detector asks for a new reading.
 * Changes too faint for the cells are told by the pixel hash, and the detector answers them by how
 * long they last and how often they come.
 */
#include "overlay/ChangeDetector.h"

#include "support/Testing.h"

#include <QPainter>

namespace quorvel {
namespace {

Fingerprint cellsChanged(int count, int by)
{
    QByteArray levels(Fingerprint::side * Fingerprint::side, 0);
    // As a char, 255 may be negative, so the expected grades also need the levels to be compared
    // as unsigned.
    std::fill_n(levels.begin(), count, static_cast<char>(by));
    return {levels};
}

/// A large window with a mark the size of a full stop in it.
Fingerprint windowWithDotAt(int x)
{
    QImage picture(1280, 900, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(x, 400, 2, 2, Qt::black);
    return Fingerprint::of(picture);
}

TEST(ChangeDetector, GradesAChangeByTheCellsThatDiffer)
{
    // The cases lie on both sides of each limit: a cell counts from a difference of 7, five such
    // cells make a minor change and 460 a major one.
    const struct {
        int cells;
        int by;
        Change expected;
    } cases[] = {{4, 255, Change::unchanged},
                 {9216, 6, Change::unchanged},
                 {5, 7, Change::minor},
                 {459, 255, Change::minor},
                 {460, 7, Change::major}};
    for (const auto& [cells, by, expected] : cases) {
        EXPECT_EQ(ChangeDetector::change(cellsChanged(0, 0), cellsChanged(cells, by)), expected) << cells;
        EXPECT_EQ(ChangeDetector::change(cellsChanged(cells, by), cellsChanged(0, 0)), expected) << cells;
    }
    EXPECT_EQ(ChangeDetector::change({}, cellsChanged(0, 0)), Change::major);
}

TEST(ChangeDetector, ReadsAFaintChangeThatLastsButNotOneThatBlinks)
{
    const Fingerprint before = windowWithDotAt(100);
    const Fingerprint after = windowWithDotAt(200);
    ChangeDetector detector;
    detector.accept(before);

    // The pictures run after, after, before, so the change never lasts for three in a row. The
    // loop ends on "before", and the count below starts from nothing.
    for (int picture = 0; picture < 30; ++picture)
        ASSERT_EQ(detector.examine(picture % 3 == 2 ? before : after), Change::unchanged);

    detector.examine(after);
    detector.examine(after);
    EXPECT_EQ(detector.examine(after), Change::minor);
}

TEST(ChangeDetector, ReadsARestlessWindowRarelyButNeverGivesUp)
{
    Fingerprint picture = windowWithDotAt(100);
    ChangeDetector detector;
    detector.accept(picture);

    QList<int> readings;
    for (int number = 1; number <= 150; ++number) {
        ++picture.pixelHash;
        if (detector.examine(picture) != Change::unchanged) {
            detector.accept(picture);
            readings += number;
        }
    }
    // The gaps are 6, 12, 24, 48 and 48: the wait doubles after each reading up to 48 pictures.
    EXPECT_THAT(readings, testing::ElementsAre(3, 9, 21, 45, 93, 141));
}

} // namespace
} // namespace quorvel
