#pragma once

#include "engine/ScanResult.h"
#include "ui/detail/LazyList.h"
#include "ui/detail/TermMatches.h"

#include <QColor>
#include <QHash>
#include <QUrl>

namespace quorvel {

class ScanModel;

/// The selected document's missing words, then a card for each word that was found. Holds nothing while
/// hidden.
class MatchesList : public LazyList {
    Q_OBJECT

public:
    explicit MatchesList(ScanModel& model, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Content {
        QUrl url;
        TermResults terms;
        QList<QColor> colors;

        bool operator==(const Content&) const = default;
    };

    void refresh();
    void setContent(Content content);
    QWidget* makeCard(int term);

    ScanModel& m_model;
    Content m_content;
    QHash<int, TermMatches::Box> m_boxes; ///< by the word's position; another document keeps their heights
};

} // namespace quorvel
