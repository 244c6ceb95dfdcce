#pragma once

#include <QStringList>

namespace quorvel {

class DocumentList;

/// The documents table, in its present order, as spreadsheets expect it: UTF-8 with a byte-order mark, and
/// lines and quotes as in RFC 4180.
QByteArray resultsCsv(const DocumentList& documents, const QStringList& terms);

} // namespace quorvel
