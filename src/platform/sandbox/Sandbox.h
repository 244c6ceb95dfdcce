#pragma once

#include <QStringList>

/// Takes from this process what a reader of hostile documents must not have. There is no way back.
namespace quorvel::Sandbox {

struct Confinement {
    int landlockVersion = 0; ///< 0 where the kernel has no Landlock, and only the filter applies
};

/// From now on the process may read only files beneath `readable`, and may write no file, open no socket,
/// start no program and signal no other process; what it tries of those fails with a permission error.
/// Files that it already has open stay usable. Call it before the process starts a thread. Throws an Error
/// when the filter cannot be set.
Confinement confine(const QStringList& readable);

} // namespace quorvel::Sandbox
