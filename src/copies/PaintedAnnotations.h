#pragma once

#include "copies/HighlightStyle.h"
#include "platform/Canvas.h"

// Both annotations multiply their paint into the page, which keeps its text showing: nothing under them has
// to be redrawn. Each drawing starts again from the seed, and so gives the same picture.

namespace quorvel {

/// The paint on one match.
struct PaintedHighlight {
    QList<QRectF> rects; ///< one for each line of the match
    HighlightStyle style = HighlightStyle::rectangle;
    QColor ink = Qt::yellow;
    quint64 seed = 0;

    QRectF bounds() const;
    void draw(Canvas& canvas) const;
};

/// The bubble with a match's number.
struct PaintedTag {
    int number = 0;
    QRectF anchor; ///< the first line of the match
    HighlightStyle style = HighlightStyle::rectangle;
    QColor ink = Qt::yellow;
    QRectF pageBox;
    quint64 seed = 0;

    QRectF bounds() const;
    void draw(Canvas& canvas) const;
};

} // namespace quorvel
