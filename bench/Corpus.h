#pragma once

#include "support/TemporaryFolder.h"

#include <QByteArray>
#include <QStringList>

namespace quorvel::bench {

/// The path of one of the R manuals, such as "R-exts": real PDFs that Debian ships.
QString manualPath(const QString& name);

/// The text of the manuals that are prose, repeated to fill `bytes` and ending with a whole line.
QByteArray englishText(qsizetype bytes);

/// Words of that text that are neither common nor rare.
QStringList middlingWords(qsizetype count);

/// Notes of 2 kB of that text, a hundred to a subfolder.
void writeSmallFiles(const test::TemporaryFolder& folder, qsizetype count);

/// The wall time that ripgrep takes to print every whole-word match, whatever its case, on one thread.
double ripgrepSeconds(const QStringList& words, const QString& path);

} // namespace quorvel::bench
