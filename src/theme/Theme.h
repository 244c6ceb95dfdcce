#pragma once

namespace quorvel {

class Settings;

/// Gives the application its style, font and icon, and keeps it in the appearance that `settings` holds.
/// Call it before the first widget is made. From then on every tooltip is plain text.
void installTheme(Settings& settings);

} // namespace quorvel
