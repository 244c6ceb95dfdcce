/*
 * Stores the text as UTF-8, so that what() can point straight into it.
 */
#include "platform/Error.h"

namespace quorvel {

Error::Error(const QString& description)
    : m_description(description.toUtf8())
{
}

} // namespace quorvel
