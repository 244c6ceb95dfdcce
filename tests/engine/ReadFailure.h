#pragma once

#include "engine/ReadError.h"

namespace quorvel::test {

inline const QByteArray unreadable = "Couldn't read this file";
inline const QByteArray unsupported = "Unsupported file type";
inline const QByteArray tooLarge = "Larger than 1 GB";

/// The text that `read` gives or else the text of its failure, so that one table can hold both kinds of case.
template <typename Read>
QByteArray outcomeOf(Read read)
{
    try {
        return read();
    } catch (const ReadError& error) {
        return error.what();
    }
}

} // namespace quorvel::test
