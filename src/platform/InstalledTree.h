#pragma once

#include <QString>

namespace quorvel::InstalledTree {

/// Where each file lies beneath the prefix. An installed tree and the build tree share this layout.
inline constexpr auto programFile = "/bin/quorvel";
/// Readers are started by Quorvel alone, so they stay off everyone's PATH.
inline constexpr auto readerFile = "/libexec/quorvel/quorvel-reader";
inline constexpr auto coreScriptFile = "/share/quorvel/quorvel-core.js";

/// The application's reverse-DNS id: the name of its desktop entry and of its metainfo, and its windows' id
/// on a Wayland desktop. It is the build setting QUORVEL_APPLICATION_ID.
QString applicationId();
/// The desktop entry, named by the id.
QString entryFile();

/// The top of the tree that the running program belongs to, found from the program's own place so that a
/// moved tree keeps working. Needs no application object.
QString prefix();

/// A file of this tree, such as `readerFile`.
QString path(const char* file);

} // namespace quorvel::InstalledTree
