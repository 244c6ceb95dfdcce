#pragma once

#include <QUrl>

/// Hands files and links to the desktop's other applications. Nothing is waited for or reported back.
namespace quorvel::Workspace {

/// Opens a file or a link with its default application.
void open(const QUrl& url);

/// Shows a file, selected, in the file manager; where none offers that, opens the file's folder.
void reveal(const QUrl& file);

} // namespace quorvel::Workspace
