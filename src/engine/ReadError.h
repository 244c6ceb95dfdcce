#pragma once

#include "platform/Error.h"

namespace quorvel {

namespace DocumentText {

enum class Failure { unsupported, unreadable, locked, tooLarge };

/// The most text that one document may hold.
inline constexpr qint64 maxTextBytes = qint64{1} << 30;

} // namespace DocumentText

/// Why a document could not be read, with the text that its row shows.
class ReadError : public Error {
public:
    explicit ReadError(DocumentText::Failure failure);

    DocumentText::Failure failure() const { return m_failure; }

private:
    DocumentText::Failure m_failure;
};

/// The failure of a document whose text would pass what the window may keep, or take in at once.
class NoRoomForText : public Error {
public:
    NoRoomForText();
};

} // namespace quorvel
