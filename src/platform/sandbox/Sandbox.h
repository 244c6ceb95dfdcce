#pragma once

#include <QStringList>

/// Takes from this process what a reader of hostile documents must not have. There is no way back.
namespace quorvel::Sandbox {

/// The newest Landlock version whose rights these rules know.
inline constexpr int newestLandlockVersion = 6;

struct Confinement {
    int landlockVersion = 0; ///< 0 where the kernel has no Landlock, and only the filter applies
};

/// Leaves the terminal's session and, when run as root, gives up every capability, the bounding set
/// included; the process is killed when the one that started it ends. Throws an Error when it cannot.
void detach();

/// The process is killed when the one that started it ends; false when that cannot be set.
bool dieWithParent();
/// Whether the process can loosen that tie, which a confined reader must not; ties it again when it could.
bool canOutliveParent();

/// From now on the process, a server that forks readers, may read only files beneath `readable` and in
/// /proc, and may write no file, open no socket but a pair, start no program and enter no namespace, nor
/// watch files; what it tries of those fails with a permission error. Files that it already has open stay
/// usable. Call it before the process starts a thread. `newestLandlock` lowers the Landlock version used, as
/// an older kernel would. Throws an Error when the rules cannot be set.
Confinement confineServer(const QStringList& readable, int newestLandlock = newestLandlockVersion);

/// In a reader forked by a server, before it starts a thread: adds to what it inherits that it may read its
/// own /proc entries but no other's, fork nothing, open no socket at all, and signal, limit or reprioritise
/// no process but itself, nor outlive the server. Throws an Error when the rules cannot be set.
Confinement confineReader(const QStringList& readable, int newestLandlock = newestLandlockVersion);

} // namespace quorvel::Sandbox
