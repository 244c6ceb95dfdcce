#include "theme/Theme.h"

#include "theme/Appearance.h"
#include "theme/Fonts.h"
#include "theme/Style.h"
#include "theme/Symbols.h"

#include <QApplication>
#include <QStyleHints>
#include <QTimer>
#include <QToolTip>

namespace quorvel {

namespace {

using namespace std::chrono_literals;

/// A caret that has not moved for a while stops blinking, so that an idle window never wakes the processor.
void restIdleCarets(QObject& owner)
{
    QStyleHints* hints = QApplication::styleHints();
    auto* idle = new QTimer(&owner);
    idle->setSingleShot(true);
    idle->setInterval(10s);
    QObject::connect(idle, &QTimer::timeout, hints, [hints] { hints->setCursorFlashTime(0); });

    const auto wake = [hints, idle, flashTime = hints->cursorFlashTime()] {
        hints->setCursorFlashTime(flashTime);
        idle->start();
    };
    QObject::connect(QApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, idle, wake);
    QObject::connect(qApp, &QApplication::focusChanged, idle, wake);
}

} // namespace

void installTheme(Settings& settings)
{
    // First, while the palette is still the platform's and tells whether the desktop is dark.
    followAppearance(settings);
    QApplication::setStyle(new Style);
    QApplication::setFont(Fonts::body());
    QToolTip::setFont(Fonts::callout());
    QApplication::setWindowIcon(applicationIcon());
    restIdleCarets(*QApplication::style());
}

} // namespace quorvel
