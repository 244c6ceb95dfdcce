#pragma once

#include "theme/AnimatedValue.h"

#include <QBasicTimer>
#include <QProgressBar>

namespace quorvel {

/// Shows that work of unknown length is going on. It costs nothing while hidden.
class Spinner : public QWidget {
public:
    static constexpr int miniSide = 12;
    static constexpr int smallSide = 16;
    /// How often to repaint a spinner.
    static constexpr std::chrono::milliseconds frameInterval{80};

    /// Paints the frame that is due now; for item delegates.
    static void paint(QPainter& painter, const QRectF& square);

    explicit Spinner(int side = smallSide, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void timerEvent(QTimerEvent*) override;

private:
    QBasicTimer m_timer;
};

/// A thin teal bar that glides to each new value.
class ProgressBar : public QProgressBar {
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    /// From 0 to 1.
    void setProgress(double progress);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    AnimatedValue m_shown;
};

/// The share of the words that a document contains. Painted by the table's delegate.
struct CoverageBar {
    static constexpr int height = 6;

    qint64 found = 0;
    qint64 total = 0;

    double fillWidth(double barWidth) const;
    /// As wide as `rect`, and centred in its height.
    void paint(QPainter& painter, const QRectF& rect) const;
};

} // namespace quorvel
