#pragma once

#include <QStringList>

#include <stop_token>

namespace quorvel {

/// The clean absolute paths of the documents that some files and folders stand for, in file-manager order and
/// with any repeats. What is missing or is no document is passed over. Blocks; gives up when `stop` asks.
QStringList expandToDocuments(const QStringList& paths, const std::stop_token& stop = {});

} // namespace quorvel
