#pragma once

#include "platform/desktop/Dialogs.h"

namespace quorvel {

/// What the user is told when an export cannot be written to `path`.
Alert saveFailure(const QString& path);

} // namespace quorvel
