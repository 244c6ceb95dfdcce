#pragma once

#include "engine/ScanResult.h"
#include "theme/Surfaces.h"

class QAbstractScrollArea;

namespace quorvel {

/// The card of one word: how often it occurs, and its matches in context. More than a few go into a scrolling
/// box with a grip.
class TermMatches : public Card {
    Q_OBJECT

public:
    /// What the user has made of the box; it outlives a card that is scrolled out of view.
    struct Box {
        int height = 180;
        int scrollOffset = 0;
    };

    /// Near enough to the height of a card that has not been made.
    static int estimatedHeight(const TermResult& term, int boxHeight, int lineHeight);

    TermMatches(const TermResult& term, const QColor& color, Box box, QWidget* parent = nullptr);

Q_SIGNALS:
    void boxChanged(quorvel::TermMatches::Box box);

private:
    void addBox(const TermResult& term, const QColor& color, Box box);
    void setBoxHeight(int height);
    void reportBox();

    QAbstractScrollArea* m_box = nullptr;
    int m_dragStart = 0;
};

} // namespace quorvel
