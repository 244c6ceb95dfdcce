#pragma once

#include "platform/settings/Settings.h"

/// The settings on disk: a JSON object in which each value names its type, as in {"terms": {"string": "a,
/// b"}}.
namespace quorvel::SettingsFile {

/// A file that cannot be read or parsed is renamed, so that no later save destroys it, and gives no values.
/// A single value that makes no sense is left out.
Settings::Values read(const QString& path);

/// Replaces the file, making its folder when needed. Throws an Error with the system's reason.
void write(const QString& path, const Settings::Values& values);

} // namespace quorvel::SettingsFile
