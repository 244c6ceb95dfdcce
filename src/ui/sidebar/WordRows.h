#pragma once

#include "ui/sidebar/WordRow.h"

#include <QListView>
#include <QPointer>

namespace quorvel {

class Popover;
class ScanModel;
class ScreenOverlay;

/// A row for each word; clicking one offers the ink chart. The view is as tall as all its rows, for the
/// sidebar to scroll, but only those on screen cost anything.
class WordRows : public QListView {
    Q_OBJECT

public:
    WordRows(ScanModel& model, const ScreenOverlay& overlay, QWidget* parent = nullptr);

    QModelIndex indexAt(const QPoint& position) const override;

Q_SIGNALS:
    /// The keyboard has reached the row with this frame.
    void rowFocused(const QRect& frame);

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    class Words;
    class Delegate;

    WordRow rowAt(const QModelIndex& index) const;
    WordRow::Emphasis emphasisOf(const QModelIndex& index, QStyle::State state) const;
    void showTerms();
    void chooseColor(const QModelIndex& index);

    ScanModel& m_model;
    const ScreenOverlay& m_overlay;
    Words* m_words;
    QPointer<Popover> m_chart;
};

} // namespace quorvel
