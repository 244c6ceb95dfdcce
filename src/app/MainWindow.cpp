#include "app/MainWindow.h"

#include "platform/desktop/Activation.h"
#include "platform/settings/Settings.h"
#include "ui/ContentView.h"

#include <QEvent>
#include <QScreen>
#include <QWindow>

namespace quorvel {
namespace {

constexpr auto frameKey = "QuorvelMainWindow";
constexpr int leastHeight = 640;
constexpr QSize largestFirstSize(1240, 860);
constexpr QSize roomAround(40, 40);

} // namespace

QRect MainWindow::firstFrame(const QRect& visible)
{
    const QSize size = largestFirstSize.boundedTo(visible.size() - roomAround);
    const QSize spare = visible.size() - size;
    return {visible.topLeft() + QPoint(spare.width() / 2, spare.height() / 2), size};
}

MainWindow::MainWindow(ContentView* content, Settings& settings)
    : m_settings(settings)
{
    setWindowTitle("Quorvel");
    setCentralWidget(content);
    setMinimumHeight(leastHeight);
    if (!restoreGeometry(settings.value<QByteArray>(frameKey).value_or(QByteArray()))) {
        m_firstFrame = firstFrame(screen()->availableGeometry());
        // A move places the frame, and a resize what lies inside it.
        move(m_firstFrame->topLeft());
        resize(m_firstFrame->size());
    }
}

void MainWindow::bringForward(const QByteArray& activationToken)
{
    Activation::bringForwardFor(activationToken, *this, [this] {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    });
}

bool MainWindow::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_firstFrame && isVisible() && (type == QEvent::Move || type == QEvent::Resize)) {
        if (const QMargins frame = windowHandle()->frameMargins(); !frame.isNull()) {
            setGeometry(std::exchange(m_firstFrame, std::nullopt)->marginsRemoved(frame));
        }
    }
    if (isVisible() && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange))
        m_settings.set(frameKey, saveGeometry());
    return QMainWindow::event(event);
}

} // namespace quorvel
