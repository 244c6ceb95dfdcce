#pragma once

#include "engine/ScanResult.h"
#include "theme/Surfaces.h"

namespace quorvel {

/// The card of one word: how often it occurs, and its matches in context. More than a few go into a scrolling
/// box with a grip.
class TermMatches : public Card {
    Q_OBJECT

public:
    static constexpr int initialBoxHeight = 180;

    /// Near enough to the height of a card that has not been made.
    static int estimatedHeight(const TermResult& term, int boxHeight, int lineHeight);

    TermMatches(const TermResult& term, const QColor& color, int boxHeight, QWidget* parent = nullptr);

Q_SIGNALS:
    void boxHeightChanged(int height);

private:
    void addBox(const TermResult& term, const QColor& color, int height);
    void setBoxHeight(int height);

    QWidget* m_box = nullptr;
    int m_dragStart = 0;
};

} // namespace quorvel
