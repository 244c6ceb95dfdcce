#pragma once

#include <QIcon>

namespace quorvel {

/// The icon theme's picture for a file of this name, else one of ours. Never blank, and never reads the file.
/// Cheap enough to ask while painting. Main thread only.
QIcon fileIcon(const QString& fileName);

} // namespace quorvel
