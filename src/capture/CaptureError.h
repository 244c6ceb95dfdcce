#pragma once

#include "platform/Error.h"

namespace quorvel {

/// A capture's own failure, told in one sentence.
class CaptureError : public Error {
public:
    using Error::Error;
};

} // namespace quorvel
