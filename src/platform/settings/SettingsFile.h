#pragma once

#include "platform/settings/Settings.h"

#include <optional>

/// The settings on disk: a JSON object in which each value names its type, as in {"terms": {"string": "a,
/// b"}}. A value written by hand as plain JSON takes the type that its shape tells: true, 0.5, "text",
/// ["texts"], {"key": "text"}, and any other array or object as data holding its JSON.
namespace quorvel::SettingsFile {

struct Contents {
    Settings::Values values;
    /// Whether every value could be read. A value that makes no sense is left out of the others.
    bool isWhole = true;
    /// The bytes of the file; absent when there is no file, or it cannot be opened.
    std::optional<QByteArray> asRead;
};

Contents read(const QString& path);

/// Replaces the file, making its folder when needed. Throws an Error with the system's reason.
void write(const QString& path, const Settings::Values& values);

/// Keeps the file as it was read beside it, under a name that tells why and when, as in "settings
/// (unreadable 2026-12-30).json", so that no later save destroys it. A file that could not be opened is
/// moved there. Gives the new path; throws an Error with the system's reason.
QString keepAside(const QString& path, const std::optional<QByteArray>& asRead);

} // namespace quorvel::SettingsFile
