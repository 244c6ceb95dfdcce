#pragma once

#include <QPainter>

namespace quorvel {

/// The badge that tells how often a word is on screen.
struct ScreenCount {
    int count = 0;
    QString app; ///< may be empty

    QSize size() const;
    void paint(QPainter& painter, const QRect& rect) const;
    QString toolTip() const;
    /// For a screen reader.
    QString description() const;
};

} // namespace quorvel
