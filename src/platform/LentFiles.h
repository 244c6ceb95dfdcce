#pragma once

#include <QString>

/// Documents that a reading process is handed already opened, since it may open no document itself. Reading
/// code asks here for every document it opens, so that it runs unchanged in either kind of process.
namespace quorvel::LentFiles {

/// From now on `path` names the open file `descriptor`, which is taken over. Thread-safe.
void lend(const QString& path, int descriptor);
/// Closes every lent file.
void returnAll();

/// A new descriptor, read only and closed on exec, for the file at `path`: the lent one's duplicate, or else
/// the file opened afresh. -1 with errno set when that fails.
int open(const QString& path);

} // namespace quorvel::LentFiles
