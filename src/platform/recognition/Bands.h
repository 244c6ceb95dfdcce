#pragma once

#include <QImage>
#include <QList>

namespace quorvel::recognition {

/// A slice of a picture over its whole width. Its edges wind between the lines of text, which a straight cut
/// could not do on a skewed scan or where two columns keep different baselines.
class Band {
public:
    /// Cuts an 8-bit grey picture into at most `count` bands with about as much text in each; a blank one
    /// into none.
    static QList<Band> cut(const QImage& grey, int count);

    int top() const;
    int bottom() const; ///< the first row below it

    /// Whitens what belongs to the neighbours in a picture of the rows from top() to bottom().
    void eraseNeighbours(QImage& rows) const;

private:
    /// The row at which an edge crosses each few columns.
    using Edge = QList<int>;

    Band(Edge upper, Edge lower);

    Edge m_upper;
    Edge m_lower;
};

} // namespace quorvel::recognition
