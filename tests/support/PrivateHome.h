#pragma once

#include "support/TemporaryFolder.h"

namespace quorvel::test {

/// Cuts this process and its children off from the user's settings, display and session bus.
/// Make one before the application object.
class PrivateHome {
public:
    PrivateHome();

private:
    TemporaryFolder m_folder;
};

} // namespace quorvel::test
