#pragma once

#include "ui/sidebar/ScreenCount.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <optional>

namespace quorvel {

/// What one word's row shows, and where.
struct WordRow {
    enum class Emphasis { none, pointed, focused };

    QRect frame;
    QString term;
    QColor color;
    std::optional<qint64> total; ///< in the documents
    std::optional<ScreenCount> onScreen = {};

    static int height();

    void paint(QPainter& painter, Emphasis emphasis) const;
    QString toolTipAt(QPoint position) const;
    /// The counts, for a screen reader.
    QString description() const;

private:
    /// The room inside the padding, up to the on-screen count.
    QRect documentsRoom() const;
    QRect onScreenFrame() const;
    QRect totalFrame() const;
};

} // namespace quorvel
