/*
 * Turns mouse and keyboard input on a thin strip into signals; the handle moves nothing itself and
 * leaves that to whoever listens. A left press stores the pointer's height on the screen in
 * m_pressedAt, and moves are reported only until a release or a double click clears it. Keys need
 * no press before them.
 */
#include "ui/documents/ResizeHandle.h"

#include "theme/Brand.h"
#include "theme/Shapes.h"
#include "ui/documents/InnerFocusRing.h"

#include <QAccessibleWidget>
#include <QMouseEvent>

namespace quorvel {
namespace {

constexpr int lineBandHeight = 9;
constexpr int gripStripHeight = 12;
constexpr QSize gripSize(36, 4);
constexpr int nudgeDistance = 24;

// Null for any other object lets Qt go on to its remaining factories.
QAccessibleInterface* accessibleHandle(const QString&, QObject* object)
{
    auto* handle = qobject_cast<ResizeHandle*>(object);
    return handle ? new QAccessibleWidget(handle, QAccessible::Separator) : nullptr;
}

} // namespace

ResizeHandle::ResizeHandle(Look look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    QAccessible::installFactory(accessibleHandle);
    setFixedHeight(look == Look::line ? lineBandHeight : gripStripHeight);
    setCursor(Qt::SplitVCursor);
    setFocusPolicy(Qt::TabFocus);
    new InnerFocusRing(*this);
}

void ResizeHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_look == Look::line) {
        painter.fillRect(0, height() / 2, width(), 1, Brand::separator());
        return;
    }
    QRect grip(QPoint(), gripSize);
    grip.moveCenter(rect().center());
    fillRounded(painter, grip, capsuleRadius, withOpacity(Brand::secondary(), 0.35));
}

void ResizeHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressedAt = event->globalPosition().toPoint().y();
    Q_EMIT pressed();
}

void ResizeHandle::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pointer = event->globalPosition().toPoint();
    // Pressed at 500 on the screen and now at 530, the translation is 30; upward drags are
    // negative.
    if (m_pressedAt)
        Q_EMIT dragged(parentWidget()->mapFromGlobal(pointer).y(), pointer.y() - *m_pressedAt);
}

void ResizeHandle::mouseReleaseEvent(QMouseEvent*)
{
    m_pressedAt.reset();
}

void ResizeHandle::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the double click in place of the second press, so moves before the second release
    // must not count as a drag.
    m_pressedAt.reset();
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

void ResizeHandle::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        Q_EMIT nudged(-nudgeDistance);
        break;
    case Qt::Key_Down:
        Q_EMIT nudged(nudgeDistance);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Q_EMIT doubleClicked();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace quorvel
