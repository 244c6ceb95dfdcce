#pragma once

#include "platform/desktop/Screen.h"

namespace quorvel {

/// The Screen of a Wayland session, for the compositor that runs it, decided by what the session offers
/// rather than by its name.
std::unique_ptr<Screen> waylandScreen();

} // namespace quorvel
