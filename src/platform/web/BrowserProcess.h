#pragma once

#include <QtGlobal>

#include <sys/types.h>

namespace quorvel {

/// A headless Chromium with a throw-away profile. Browser and profile go when this object does, and also
/// when Quorvel ends without running its destructor, even by SIGKILL. Nothing here waits for them.
class BrowserProcess {
public:
    /// Throws an Error when no browser is installed or it cannot be started.
    BrowserProcess();
    ~BrowserProcess();
    Q_DISABLE_COPY_MOVE(BrowserProcess)

    /// The socket on which the browser speaks the DevTools protocol.
    int socket() const { return m_socket; }

private:
    int m_socket = -1;
    int m_lifeline = -1;
    pid_t m_supervisor = 0;
};

} // namespace quorvel
