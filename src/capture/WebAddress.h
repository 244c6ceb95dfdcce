#pragma once

#include <QUrl>

#include <optional>

namespace quorvel {

/// The trimmed text as a web address, if it is one: http or https, with a host.
std::optional<QUrl> webURL(const QString& text);

/// The same for what the user typed, where "https://" may be left out.
std::optional<QUrl> typedWebURL(const QString& text);

} // namespace quorvel
