#pragma once

#include <QByteArray>

#include <functional>

class QWidget;

namespace quorvel::Activation {

/// The token with which whatever started this program lets it come to the front: Wayland's activation token,
/// or X11's startup notification id. Empty when there is none. Call it before Qt starts, which takes the
/// X11 one for the first window that it shows.
QByteArray tokenOfThisStart();

/// Calls `bringForward`, which shows and activates `window`, in the name of the start that had `token`, so
/// that a desktop that keeps windows from stealing the focus lets it come to the front; and tells the desktop
/// that this start is over. An empty token leaves it to `bringForward` alone.
void bringForwardFor(const QByteArray& token, QWidget& window, const std::function<void()>& bringForward);

} // namespace quorvel::Activation
