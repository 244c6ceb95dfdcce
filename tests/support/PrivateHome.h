#pragma once

#include "support/TemporaryFolder.h"

namespace quorvel::test {

/// Cuts this process and its children off from the user's settings, display, session bus and printers.
/// Make one before the application object.
class PrivateHome {
public:
    PrivateHome();

private:
    TemporaryFolder m_folder;
};

} // namespace quorvel::test
