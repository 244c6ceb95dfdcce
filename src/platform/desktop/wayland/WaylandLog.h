#pragma once

#include <QLoggingCategory>

namespace quorvel {

/// What the Wayland side tells a developer, off unless QT_LOGGING_RULES asks for it.
Q_DECLARE_LOGGING_CATEGORY(waylandLog)

} // namespace quorvel
