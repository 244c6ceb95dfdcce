#pragma once

class QMenu;

namespace quorvel {

/// Fills the Help menu with the links to the product's web site.
void addHelpCommands(QMenu& menu);

} // namespace quorvel
