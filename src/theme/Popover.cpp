#include "theme/Popover.h"

#include "theme/Style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvel {

Popover::Popover(QWidget* content, QWidget* parent)
    : QWidget(parent, Qt::Popup)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);
    content->setFocus();
}

void Popover::showBeside(const QRect& anchor)
{
    constexpr int gap = 6;
    m_globalAnchor = QRect(parentWidget()->mapToGlobal(anchor.topLeft()), anchor.size());
    const QRect room = parentWidget()->screen()->availableGeometry();

    adjustSize();
    QRect frame = rect();
    frame.moveCenter(m_globalAnchor.center());
    frame.moveLeft(m_globalAnchor.right() + gap);
    if (frame.right() > room.right())
        frame.moveRight(m_globalAnchor.left() - gap);
    frame.moveBottom(std::min(frame.bottom(), room.bottom()));

    move(std::max(frame.left(), room.left()), std::max(frame.top(), room.top()));
    setMask(Style::popupMask(rect(), Style::popupRadius));
    show();
}

void Popover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Style::paintPopup(painter, rect(), Style::popupRadius);
}

void Popover::mousePressEvent(QMouseEvent* event)
{
    // The click that closes it would otherwise reach the anchor and open it again.
    setAttribute(Qt::WA_NoMouseReplay, m_globalAnchor.contains(event->globalPosition().toPoint()));
    QWidget::mousePressEvent(event);
}

} // namespace quorvel
