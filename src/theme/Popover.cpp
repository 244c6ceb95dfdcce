/*
 * Places a popup window beside an anchor and cuts body and beak to shape with one mask.
 * showBeside() picks the side and sets a contents margin there for the beak, so contentsRect() is
 * the body alone, both in the mask and in paintEvent(). The anchor is kept in global coordinates
 * because mousePressEvent() compares the click with it.
 */
#include "theme/Popover.h"

#include "theme/Brand.h"
#include "theme/Style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvel {

namespace {

constexpr int beakLength = 8;

} // namespace

Popover::Popover(QWidget* content, QWidget* parent)
    : QWidget(parent, Qt::Popup)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);
}

void Popover::showBeside(const QRect& anchor)
{
    m_globalAnchor = QRect(parentWidget()->mapToGlobal(anchor.topLeft()), anchor.size());
    const QRect room = parentWidget()->screen()->availableGeometry();

    const bool fitsAfter = m_globalAnchor.right() + beakLength + sizeHint().width() <= room.right();
    setContentsMargins(fitsAfter ? QMargins(beakLength, 0, 0, 0) : QMargins(0, 0, beakLength, 0));
    // The new margins change the size, so this must come before width() and height() are read
    // below.
    adjustSize();
    const int left = fitsAfter ? m_globalAnchor.right() + 1 : m_globalAnchor.left() - width();
    const int top = std::min(m_globalAnchor.center().y() - height() / 2, room.bottom() + 1 - height());
    move(std::max(left, room.left()), std::max(top, room.top()));

    const int nearestToCorner = 2 * beakLength;
    // The beak stays 16 pixels from the top and bottom, clear of the rounded corners. std::clamp
    // needs ordered bounds, so the height must be at least 32.
    const int beakY
        = std::clamp(m_globalAnchor.center().y() - y(), nearestToCorner, height() - nearestToCorner);
    // The base lies one pixel inside the body, so filling the beak also covers the body's outline
    // where the two join.
    const int base = fitsAfter ? beakLength + 1 : width() - beakLength - 1;
    m_beak
        = {{base, beakY - beakLength - 1}, {fitsAfter ? 0 : width(), beakY}, {base, beakY + beakLength + 1}};
    setMask(Style::popupMask(contentsRect(), Style::popupRadius) + QRegion(m_beak));
    show();
}

void Popover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Style::paintPopup(painter, contentsRect(), Style::popupRadius);

    // The mask cuts away the outer half of the beak's line.
    painter.setClipRegion(QRegion(m_beak));
    painter.fillRect(rect(), Brand::control());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Brand::outline(), 2));
    painter.drawPolyline(m_beak);
}

void Popover::mousePressEvent(QMouseEvent* event)
{
    // The click that closes it would otherwise reach the anchor and open it again.
    setAttribute(Qt::WA_NoMouseReplay, m_globalAnchor.contains(event->globalPosition().toPoint()));
    QWidget::mousePressEvent(event);
}

} // namespace quorvel
