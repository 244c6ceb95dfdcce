/*
 * Gives both error types their fixed messages; ReadError also keeps the failure, so callers need
 * not compare text.
 */
#include "engine/ReadError.h"

namespace quorvel {
namespace {

QString describe(DocumentText::Failure failure)
{
    using enum DocumentText::Failure;
    switch (failure) {
    case unsupported:
        return "Unsupported file type";
    case unreadable:
        return "Couldn't read this file";
    case locked:
        return "Password-protected";
    case tooLarge:
        // Has to change together with maxTextBytes, whose 1 << 30 bytes it puts into words.
        return "Larger than 1 GB";
    }
    Q_UNREACHABLE();
}

} // namespace

ReadError::ReadError(DocumentText::Failure failure)
    : Error(describe(failure))
    , m_failure(failure)
{
}

NoRoomForText::NoRoomForText()
    : Error("Too large for the memory left")
{
}

} // namespace quorvel
