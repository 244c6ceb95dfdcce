#include "overlay/ChangeDetector.h"

#include <QHashFunctions>

namespace quorvel {
namespace {

constexpr int leastGreyDifference = 7;
constexpr qsizetype leastChangedCells = 5;
/// One cell in so many makes a change major.
constexpr qsizetype majorShare = 20;

} // namespace

Fingerprint Fingerprint::of(const QImage& picture)
{
    Fingerprint fingerprint;
    const QImage cells = picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < cells.height(); ++y) {
        for (int x = 0; x < cells.width(); ++x)
            fingerprint.greyLevels += static_cast<char>(qGray(cells.pixel(x, y)));
    }
    // Any seed but 0, for which Qt leaves the processor's fast hashing aside.
    fingerprint.pixelHash = qHashBits(picture.constBits(), picture.sizeInBytes(), 1);
    return fingerprint;
}

Change ChangeDetector::change(const Fingerprint& from, const Fingerprint& to)
{
    const qsizetype cells = from.greyLevels.size();
    if (cells == 0 || cells != to.greyLevels.size())
        return Change::major;

    qsizetype changed = 0;
    for (qsizetype cell = 0; cell < cells; ++cell) {
        if (std::abs(uchar(from.greyLevels[cell]) - uchar(to.greyLevels[cell])) >= leastGreyDifference)
            ++changed;
    }
    if (changed < leastChangedCells)
        return Change::unchanged;
    return changed < cells / majorShare ? Change::minor : Change::major;
}

Change ChangeDetector::examine(const Fingerprint& picture)
{
    const Change visible = change(m_accepted, picture);
    if (visible != Change::unchanged || picture.pixelHash == m_accepted.pixelHash) {
        m_faintPictures = 0;
        m_patience = leastPatience;
        return visible;
    }
    if (++m_faintPictures < m_patience)
        return Change::unchanged;

    // A window that never comes to rest, because of a small clock say, is read ever more rarely.
    m_faintPictures = 0;
    m_patience = std::min(2 * m_patience, mostPatience);
    return Change::minor;
}

} // namespace quorvel
