#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <optional>

class QPainter;

namespace quorvel {

/// What one word's row shows, and where.
struct WordRow {
    enum class Emphasis { none, pointed, focused };

    QRect frame;
    QString term;
    QColor color;
    std::optional<qint64> total; ///< in the documents

    static int height();

    void paint(QPainter& painter, Emphasis emphasis) const;
    QString toolTipAt(QPoint position) const;
    /// The counts, for a screen reader.
    QString description() const;

private:
    QRect totalFrame() const;
};

} // namespace quorvel
