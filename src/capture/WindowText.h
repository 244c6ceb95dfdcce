#pragma once

#include "platform/desktop/Accessibility.h"

#include <QUrl>

#include <optional>
#include <stop_token>

/// Reads another application's window through its accessible elements. All of it waits for that application,
/// so keep it off the main thread. Nothing throws: what cannot be read comes back empty.
namespace quorvel::WindowText {

/// The active window of a process, else the one with `title`, else its first; null when it has none.
AccessibleElement::Pointer frontWindow(qint64 processId, const QString& title = {});

/// The texts of its elements, a line each, without menus, toolbars and rows of tabs. Empty when it has more
/// than `limit` elements, after a stop, and when the application stops answering halfway.
QString text(const AccessibleElement::Pointer& window, int limit, std::stop_token stop = {});

/// The http or https address that the window shows; the last if there are several.
std::optional<QUrl> pageURL(const AccessibleElement::Pointer& window);

} // namespace quorvel::WindowText
