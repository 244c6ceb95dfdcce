#pragma once

#include "support/ProseWindow.h"
#include "support/WaylandDesktop.h"

#include <chrono>

namespace quorvel::test {

/// A text editor's native window with some sought words, and where exactly they stand.
struct NativeProse {
    using Window = WaylandDesktop::Window;

    /// Leaves the window in front, drawn and at rest, at `frame`. A blank line parts each two of `lines`.
    static NativeProse open(WaylandDesktop& desktop, const QRect& frame, ProseWindow::Shade shade,
                            int lines = 6);

    /// A text editor's window with `text`, as it first appears.
    static Window openEditor(WaylandDesktop& desktop, const QString& text, ProseWindow::Shade shade);

    /// How many of the words are painted over on the screen now.
    qsizetype coveredWords(WaylandDesktop& desktop) const;

    Window window;
    QImage picture;     ///< as the application drew it in front, in pixels
    QList<QRect> words; ///< the ink of each sought word, in pixels from the window's top left
};

/// The real program on a KWin session, with the sought words, and what its overlay writes to the log.
class RunningKWinOverlay {
public:
    using Window = WaylandDesktop::Window;

    explicit RunningKWinOverlay(WaylandDesktop& desktop);
    /// The program is the desktop's, and may still speak after this is gone.
    ~RunningKWinOverlay() { QObject::disconnect(m_listening); }
    Q_DISABLE_COPY_MOVE(RunningKWinOverlay)

    const QString& log() const { return m_log; }
    qint64 processId() const { return m_process->processId(); }
    qsizetype readings() const { return m_log.count("overlay: read "); }

    /// Presses Ctrl+Alt+H, as KDE's shortcut service passes it on; false while it does not know the keys.
    bool toggle() const;
    /// Presses the hot key once the shortcut service has Quorvel's keys, again if Quorvel did not listen yet,
    /// and waits for the overlay to follow a window.
    bool turnOn() const;

    /// Waits for a painting that has not been waited for yet.
    void waitForPainting();
    std::chrono::steady_clock::time_point lastPainting() const { return m_lastPainting; }

private:
    qsizetype paintings() const { return m_log.count("overlay: painted "); }

    WaylandDesktop& m_desktop;
    QProcess* m_process = nullptr;
    QMetaObject::Connection m_listening;
    QString m_log;
    std::chrono::steady_clock::time_point m_lastPainting;
    std::chrono::steady_clock::time_point m_lastAwaited;
};

} // namespace quorvel::test
