/*
 * Builds, places and paints the floating capture panel. The buttons just pass their clicks on as
 * signals, so the owner decides what ends the capture and how. present() resets the texts, fits
 * the shape to the compositor and moves the panel before it shows it; after that, showProgress()
 * changes the texts alone. The mouse handlers drag the panel and share the grip point, which the
 * press must set before a move can use it.
 */
#include "capture/scroll/CaptureHUD.h"

#include "theme/Fonts.h"
#include "theme/Label.h"
#include "theme/Shapes.h"
#include "theme/Stacks.h"
#include "theme/Symbols.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace quorvel {
namespace {

constexpr QSize panelSize(420, 64);
constexpr double cornerRadius = 14;
constexpr int bottomGap = 24;
constexpr double compositedOpacity = 0.96;

} // namespace

CaptureHUD::CaptureHUD()
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint
                  | Qt::WindowDoesNotAcceptFocus)
    , m_title(new Label({}, Fonts::callout(QFont::DemiBold), Brand::primary, Label::Overflow::wrap))
    , m_count(new Label({}, Fonts::caption(), Brand::secondary))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Tooltips normally appear just for active windows, and this one never becomes active.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAccessibleName("Scroll Capture");
    setFixedSize(panelSize);

    auto* cancel = new QPushButton("Cancel");
    auto* stopHere = new QPushButton("Stop Here");
    stopHere->setToolTip("Keep what's captured so far and count it");
    for (QPushButton* button : {cancel, stopHere})
        button->setFocusPolicy(Qt::NoFocus);
    connect(cancel, &QPushButton::clicked, this, &CaptureHUD::cancelClicked);
    connect(stopHere, &QPushButton::clicked, this, &CaptureHUD::stopHereClicked);

    QBoxLayout* texts
        = column(1, {flexibleSpace(Qt::Vertical), m_title, m_count, flexibleSpace(Qt::Vertical)});
    QBoxLayout* content
        = row(12, {new SymbolView(Symbol::documentArrowDown, 18, Brand::teal), texts, cancel, stopHere});
    content->setStretchFactor(texts, 1);
    content->setContentsMargins(16, 0, 16, 0);
    setLayout(content);
}

void CaptureHUD::present(bool hasCompositor)
{
    // The panel is used again for later captures, so the last one's texts must go before it is
    // shown.
    showProgress({}, 0);
    setWindowOpacity(hasCompositor ? compositedOpacity : 1);
    if (hasCompositor)
        clearMask();
    else
        setMask(roundedRect(rect(), cornerRadius).toFillPolygon().toPolygon());

    const QScreen* main = QGuiApplication::primaryScreen();
    if (!main)
        return;
    const QRect visible = main->availableGeometry();
    // In an available area of 1920 by 1040 at the origin, this gives x = (1920 - 420) / 2 = 750
    // and y = 1040 - 24 - 64 = 952.
    move(visible.x() + (visible.width() - width()) / 2,
         visible.y() + visible.height() - bottomGap - height());
    show();
    raise();
}

void CaptureHUD::showProgress(const QString& app, double screens)
{
    m_title->setText(app.isEmpty() ? "Click the window with the page"
                                   : "Scrolling " + app + "… leave the mouse");
    m_count->setText(QString::number(screens, 'f', 1) + " screens captured");
}

void CaptureHUD::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    fillRounded(painter, rect(), cornerRadius, Brand::paper());
    strokeRounded(painter, rect(), cornerRadius, withOpacity(Brand::teal(), 0.4));
}

void CaptureHUD::mousePressEvent(QMouseEvent* event)
{
    m_grip = event->position().toPoint();
}

// The window manager does not know this window, so it cannot be asked to move it.
void CaptureHUD::mouseMoveEvent(QMouseEvent* event)
{
    // Taking the grip off the pointer's global position keeps the same spot of the panel under the
    // pointer for the whole drag.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_grip);
}

} // namespace quorvel
