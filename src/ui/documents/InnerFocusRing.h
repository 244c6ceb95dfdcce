#pragma once

#include <QWidget>

namespace quorvel {

/// Marks a view that was reached with Tab, along the inside of its edge. A click shows no ring.
class InnerFocusRing : public QWidget {
public:
    /// Belongs to `view` from then on.
    explicit InnerFocusRing(QWidget& view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    bool m_reachedByKeyboard = false;
};

} // namespace quorvel
