/*
 * Keeps whether the documents are shown, and fits the window's width to that. The choice and one
 * width for each layout live in Settings. show() and hide() store the current width, flip the
 * setting, which leads to shownChanged, and then schedule a resize. m_comingWidth holds the target
 * from that moment until the resize is done.
 */
#include "ui/DocumentsPane.h"

#include "platform/settings/Settings.h"

#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace quorvel {

namespace {

constexpr auto shownKey = "ShowsDocuments";
constexpr auto widthWithDocumentsKey = "DocumentsPaneWindowWidth";
constexpr auto widthWithoutKey = "WordListOnlyWindowWidth";

} // namespace

// Keeps the left edge unless the window would pass the room's right edge. With a room of 0 to
// 1439, a window at 900 that becomes 800 wide moves to 1440 - 800 = 640. One wider than the room
// starts at its left edge and sticks out on the right.
QRect DocumentsPane::resized(QRect window, int width, const QRect& room)
{
    window.setWidth(width);
    if (window.right() > room.right())
        window.moveLeft(std::max(room.left(), room.right() + 1 - width));
    return window;
}

DocumentsPane::DocumentsPane(Settings& settings, QWidget& content)
    : m_settings(settings)
    , m_content(content)
{
    m_resizing.setPropertyName("geometry");
    m_resizing.setDuration(200);
    m_resizing.setEasingCurve(QEasingCurve::OutCubic);
    // Stopping the animation midway does not emit finished, so a width still to come survives the
    // stop() calls below.
    connect(&m_resizing, &QAbstractAnimation::finished, this, [this] { m_comingWidth.reset(); });
    connect(&settings, &Settings::changed, this, [this](const QString& key) {
        if (key == shownKey)
            Q_EMIT shownChanged();
    });
}

bool DocumentsPane::isShown() const
{
    return m_settings.value<bool>(shownKey).value_or(true);
}

void DocumentsPane::show()
{
    if (isShown())
        return;
    // Stored before the setting flips, because whoever hears shownChanged may lay out the window
    // anew and alter its width.
    rememberWidth(widthWithoutKey);
    m_settings.set(shownKey, true);
    resizeSoon(std::max<double>(narrowestWithDocuments, rememberedWidth(widthWithDocumentsKey)));
}

void DocumentsPane::hide()
{
    if (!isShown())
        return;
    rememberWidth(widthWithDocumentsKey);
    m_settings.set(shownKey, false);
    const double width = rememberedWidth(widthWithoutKey);
    // Also covers the first time, when nothing is stored and the remembered width is 0.
    resizeSoon(width >= narrowestWithout ? width : idealWithout);
}

QWidget* DocumentsPane::mainWindow() const
{
    return m_content.window();
}

void DocumentsPane::rememberWidth(const QString& key)
{
    // During a resize the window has some width in between. If it is hidden again at 700 on its
    // way to 1000, 1000 is what gets stored.
    if (const QWidget* window = mainWindow())
        m_settings.set(key, static_cast<double>(m_comingWidth.value_or(window->width())));
}

double DocumentsPane::rememberedWidth(const QString& key) const
{
    return m_settings.value<double>(key).value_or(0);
}

void DocumentsPane::resizeSoon(double width)
{
    m_resizing.stop();
    m_comingWidth = qRound(std::min<double>(width, QWIDGETSIZE_MAX));
    // By then the window knows the least width of its new layout.
    QTimer::singleShot(0, this, &DocumentsPane::startResizing);
}

void DocumentsPane::startResizing()
{
    QWidget* window = mainWindow();
    // Two quick changes queue two calls, and the first may already have used up the width.
    if (!window || !m_comingWidth) {
        m_comingWidth.reset();
        return;
    }
    const QRect start = window->geometry();
    const QRect frame = window->frameGeometry();
    // Window geometry leaves out the frame, so the room shrinks by the frame's left and right
    // borders.
    const QRect room = window->screen()->availableGeometry().adjusted(start.left() - frame.left(), 0,
                                                                      start.right() - frame.right(), 0);
    // An earlier queued call may have started the animation, and Qt refuses a new target while it
    // runs.
    m_resizing.stop();
    if (!window->isVisible()) {
        // Nobody would see it move: the window opens again at its new width.
        window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
        // No animation will finish here, so the pending width is cleared on the spot.
        window->setGeometry(resized(start, *std::exchange(m_comingWidth, std::nullopt), room));
        return;
    }
    if (window->isMaximized())
        window->showNormal();

    m_resizing.setTargetObject(window);
    m_resizing.setStartValue(start);
    m_resizing.setEndValue(resized(start, *m_comingWidth, room));
    m_resizing.start();
}

} // namespace quorvel
