#pragma once

#include <QAction>

namespace quorvel {

class ScreenOverlay;

/// The menu entry "Highlight on Screen", checked while that is on.
class OverlayCommand : public QAction {
public:
    OverlayCommand(ScreenOverlay& overlay, QObject* parent);
};

} // namespace quorvel
