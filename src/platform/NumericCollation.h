#pragma once

#include <QCollatorSortKey>

namespace quorvel {

/// A key that orders names as file managers do: by the user's language, whatever the letter case, and with
/// runs of digits compared as numbers. For any thread.
QCollatorSortKey numericSortKey(const QString& text);

} // namespace quorvel
