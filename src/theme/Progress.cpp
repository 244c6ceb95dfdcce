/*
 * Paints the spinner and two kinds of bar, which share paintBar() and widthOfShare(). The static
 * Spinner::paint() takes its frame from the clock and keeps no state, so the widget's timer only
 * asks for repaints. ProgressBar draws an animated value, while CoverageBar computes its fill from
 * two counts at each paint.
 */
#include "theme/Progress.h"

#include "theme/Brand.h"
#include "theme/Shapes.h"

#include <algorithm>

namespace quorvel {

using namespace std::chrono_literals;

namespace {

/// Any share above nothing shows at least a dot.
double widthOfShare(double share, double barWidth)
{
    // A share of 0.02 in a bar 100 wide would be 2, so it is raised to 6, the bar's height, which
    // makes a full circle.
    return share > 0 ? std::max<double>(CoverageBar::height, barWidth * share) : 0;
}

void paintBar(QPainter& painter, const QRectF& rect, double fillWidth)
{
    QRectF bar(rect.left(), rect.center().y() - CoverageBar::height / 2.0, rect.width(), CoverageBar::height);
    fillRounded(painter, bar, capsuleRadius, withOpacity(Brand::secondary(), 0.15));
    bar.setWidth(fillWidth);
    fillRounded(painter, bar, capsuleRadius, Brand::teal());
}

} // namespace

void Spinner::paint(QPainter& painter, const QRectF& square)
{
    constexpr int spokes = 8;
    // Counting whole intervals on one steady clock keeps all spinners in step. Eight frames of 80
    // ms make a turn of 640 ms.
    const auto frame = std::chrono::steady_clock::now().time_since_epoch() / frameInterval;
    const double radius = std::min(square.width(), square.height()) / 2;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(square.center());
    painter.rotate(static_cast<double>(frame % spokes) * 360 / spokes);
    // Opacity rises from 0.3 at the first spoke to 1 at the eighth, which lands on the frame's own
    // angle after a full turn. The bright spoke thus leads clockwise.
    for (int spoke = 1; spoke <= spokes; ++spoke) {
        painter.rotate(360.0 / spokes);
        const QColor color = withOpacity(Brand::secondary(), 0.2 + 0.8 * spoke / spokes);
        painter.setPen(QPen(color, radius / 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, radius * 0.48), QPointF(0, radius * 0.86));
    }
    painter.restore();
}

Spinner::Spinner(int side, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(side, side);
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect());
}

void Spinner::showEvent(QShowEvent*)
{
    m_timer.start(frameInterval.count(), this);
}

void Spinner::hideEvent(QHideEvent*)
{
    m_timer.stop();
}

void Spinner::timerEvent(QTimerEvent*)
{
    update();
}

ProgressBar::ProgressBar(QWidget* parent)
    : QProgressBar(parent)
    , m_shown(*this, 250ms)
{
    setFixedHeight(CoverageBar::height);
    // QProgressBar starts below its minimum, which means no progress yet; this gives it a real
    // value.
    setValue(0);
}

void ProgressBar::setProgress(double progress)
{
    // The base class holds the rounded value, while the painted bar glides to the exact one.
    setValue(qRound(progress * maximum()));
    m_shown.moveTo(progress);
}

void ProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBar(painter, rect(), widthOfShare(m_shown.value(), width()));
}

double CoverageBar::fillWidth(double barWidth) const
{
    // An empty total gives no fill instead of a division by zero. The casts keep the fraction that
    // integer division would drop.
    return total > 0 ? widthOfShare(static_cast<double>(found) / static_cast<double>(total), barWidth) : 0;
}

void CoverageBar::paint(QPainter& painter, const QRectF& rect) const
{
    // Until its rescan, a document may have found more words than a shortened list holds.
    paintBar(painter, rect, std::min(fillWidth(rect.width()), rect.width()));
}

} // namespace quorvel
