#include "theme/Theme.h"

#include "theme/Appearance.h"
#include "theme/Fonts.h"
#include "theme/Style.h"
#include "theme/Symbols.h"

#include <QApplication>
#include <QToolTip>

namespace quorvel {

void installTheme(Settings& settings)
{
    // First, while the palette is still the platform's and tells whether the desktop is dark.
    followAppearance(settings);
    QApplication::setStyle(new Style);
    QApplication::setFont(Fonts::body());
    QToolTip::setFont(Fonts::callout());
    QApplication::setWindowIcon(applicationIcon());
}

} // namespace quorvel
