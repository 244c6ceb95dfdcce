/*
 * Stacks two views with a divider between them and keeps the split in the settings as a fraction
 * of the height. Moving the divider only writes that fraction; the settings' `changed` signal then
 * leads to layOut, which reads it back and places the three widgets. A resize calls layOut
 * directly and writes nothing.
 */
#include "ui/documents/DetailSplit.h"

#include "platform/settings/Settings.h"
#include "ui/documents/ResizeHandle.h"

namespace quorvel {
namespace {

constexpr auto fractionKey = "detailSplit";
constexpr double halfAndHalf = 0.5;

} // namespace

DetailSplit::DetailSplit(QWidget* top, QWidget* bottom, Settings& settings, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_top(top)
    , m_bottom(bottom)
{
    // In this order, which is also that of Tab.
    m_top->setParent(this);
    m_divider = new ResizeHandle(ResizeHandle::Look::line, this);
    m_bottom->setParent(this);

    m_divider->setAccessibleName("Divider between documents and matches");
    m_divider->setToolTip("Drag to resize; double-click for half and half");
    connect(m_divider, &ResizeHandle::dragged, this, &DetailSplit::moveDividerTo);
    connect(m_divider, &ResizeHandle::nudged, this,
            [this](int distance) { moveDividerTo(m_divider->y() + distance); });
    connect(m_divider, &ResizeHandle::doubleClicked, this,
            [this] { m_settings.set(fractionKey, halfAndHalf); });
    connect(&m_settings, &Settings::changed, this, [this](const QString& key) {
        if (key == fractionKey)
            layOut();
    });
}

void DetailSplit::resizeEvent(QResizeEvent*)
{
    layOut();
}

double DetailSplit::withinLimits(double topHeight) const
{
    // Where the height is too small for both minimums, the top view's wins: at a height of 200,
    // `upper` is 120 and so is the result.
    const double upper = std::max(minTop, height() - minBottom - m_divider->height());
    return std::min(upper, std::max<double>(minTop, topHeight));
}

void DetailSplit::moveDividerTo(int y)
{
    // Without a height there is no fraction to store, and the division would be by zero.
    if (height() > 0)
        m_settings.set(fractionKey, withinLimits(y) / height());
}

void DetailSplit::layOut()
{
    const double fraction = m_settings.value<double>(fractionKey).value_or(halfAndHalf);
    // The limits apply again here because the fraction may have been stored at another height. At
    // 600, a fraction of 0.1 gives the top view 120 instead of 60, while the stored value stays as
    // it is and counts again once there is room.
    const int topHeight = qRound(withinLimits(fraction * height()));
    const int bottomStart = topHeight + m_divider->height();
    m_top->setGeometry(0, 0, width(), topHeight);
    m_divider->setGeometry(0, topHeight, width(), m_divider->height());
    m_bottom->setGeometry(0, bottomStart, width(), height() - bottomStart);
}

} // namespace quorvel
