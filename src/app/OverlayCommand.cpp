#include "app/OverlayCommand.h"

#include "overlay/ScreenOverlay.h"
#include "platform/Wording.h"

namespace quorvel {

OverlayCommand::OverlayCommand(ScreenOverlay& overlay, QObject* parent)
    : QAction("Highlight on Screen", parent)
{
    // The shortcut acts only where the hot key could not be registered.
    setShortcut(Shortcuts::highlightOnScreen);
    setAutoRepeat(false);
    setCheckable(true);

    const auto showState = [this, &overlay] { setChecked(overlay.isOn()); };
    connect(&overlay, &ScreenOverlay::changed, this, showState);
    connect(this, &QAction::triggered, this, [&overlay, showState] {
        overlay.toggle();
        showState();
    });
    showState();
}

} // namespace quorvel
