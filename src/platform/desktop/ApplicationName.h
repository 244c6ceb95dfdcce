#pragma once

#include <QStringList>

namespace quorvel {

/// The name, in the user's language, of the first of these applications that has a desktop entry; else empty.
QString applicationName(const QStringList& identifiers);

} // namespace quorvel
