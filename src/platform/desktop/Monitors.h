#pragma once

#include <QList>
#include <QRect>

class QScreen;

namespace quorvel {

/// One of the monitors among which Qt divides the display.
struct Monitor {
    QRect pixels;              ///< its part of the display
    qreal scale = 1;           ///< pixels per point
    QScreen* screen = nullptr; ///< none in a layout that is made up

    bool operator==(const Monitor&) const = default;
};

/// The one conversion between the display's pixels and the points of Quorvel's own windows, for every desktop
/// (X11, and Wayland where it tells pixels) and for everything that follows another application's window: its
/// frame, the panel laid over it and the pictures taken of it.
///
/// Qt keeps each monitor's top left corner where it lies in pixels and divides the distances from there by
/// that monitor's own scale. With monitors of different scales the desktop's points then have gaps and
/// overlaps, so a rectangle converts only by the one monitor that it is taken to be on, and everything that
/// converts it has to take the same one.
class Monitors {
public:
    /// Qt's present monitors, the primary one first.
    static Monitors current();
    explicit Monitors(QList<Monitor> monitors);

    /// The monitor that holds the centre of `pixels` (of several, the one that holds most of them), else the
    /// one that holds most of them, else the first. A window of Qt's that is on that monitor stays on it when
    /// it is laid on `pixels`, since Qt moves a window to another monitor only once its own no longer holds
    /// the centre.
    Monitor of(const QRect& pixels) const;

    /// Not rounded to whole points.
    static QRectF inPoints(const QRect& pixels, const Monitor& monitor);
    /// What Qt says is the geometry of a window of its own that lies on `pixels` on `monitor`.
    static QRect inWholePoints(const QRect& pixels, const Monitor& monitor);

private:
    QList<Monitor> m_monitors;
};

} // namespace quorvel
