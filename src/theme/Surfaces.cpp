/*
 * Paints the plain building blocks of the interface: cards, dividing lines and the application's
 * icon. Each widget sets its size rules in its constructor and draws itself in paintEvent().
 * Card's widget and its static paint() share one drawing routine.
 */
#include "theme/Surfaces.h"

#include "theme/Shapes.h"
#include "theme/Symbols.h"

namespace quorvel {

void Card::paint(QPainter& painter, const QRectF& rect)
{
    constexpr double radius = 10;
    // The sheet gives up its lowest strip to the shadow. The shadow is the same shape moved down
    // and painted first, so that just its lower edge shows.
    const QRectF sheet = rect.adjusted(0, 0, 0, -shadowDepth);
    fillRounded(painter, sheet.translated(0, shadowDepth), radius, withOpacity(Brand::cardShadow(), 0.6));
    fillRounded(painter, sheet, radius, Brand::paper());
    strokeRounded(painter, sheet, radius, Brand::hairline());
}

Card::Card(int padding, QWidget* parent)
    : QWidget(parent)
    , m_content(new QVBoxLayout(this))
{
    // The bottom margin also covers the shadow, so a padding of 12 is even on the sheet itself: 12
    // on three sides and 13 below.
    m_content->setContentsMargins(padding, padding, padding, padding + shadowDepth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void Card::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect());
}

Divider::Divider(Qt::Orientation orientation, DynamicColor color, QWidget* parent)
    : QWidget(parent)
    , m_color(std::move(color))
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(1);
    else
        setFixedWidth(1);
}

void Divider::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_color());
}

AppMark::AppMark(int side, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(side, side);
}

void AppMark::paintEvent(QPaintEvent*)
{
    // The icon has an empty margin around its tile.
    const int overhang = qRound(0.12 * width());
    QPainter painter(this);
    // Drawn larger than the widget, which clips the margin away: a side of 50 gives an overhang of
    // 6 and an icon 62 wide.
    applicationIcon().paint(&painter, rect().adjusted(-overhang, -overhang, overhang, overhang));
}

} // namespace quorvel
