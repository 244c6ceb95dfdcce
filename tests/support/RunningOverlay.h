#pragma once

#include "support/TestDesktop.h"

#include <chrono>

namespace quorvel::test {

/// The real program on a test desktop, with a word list, and what its overlay writes to the log.
class RunningOverlay : public QObject {
public:
    RunningOverlay(TestDesktop& desktop, const QStringList& words, const TestDesktop::Variables& extra = {});

    TestDesktop::Window mainWindow() const { return m_mainWindow; }
    qint64 processId() const { return m_process.processId(); }

    /// Presses the hot key.
    void toggle() const { m_desktop.press("ctrl+alt+h"); }

    /// The panel that lies over the followed window, in the display's pixels; empty while none is shown.
    QRect panelGeometry() const;

    const QString& log() const { return m_log; }
    qsizetype readings() const { return m_log.count("overlay: read "); }
    /// Waits for a painting that has not been waited for yet.
    void waitForPainting();
    std::chrono::steady_clock::time_point lastPainting() const { return m_lastPainting; }

private:
    qsizetype paintings() const { return m_log.count("overlay: painted "); }

    TestDesktop& m_desktop;
    QProcess& m_process;
    TestDesktop::Window m_mainWindow = 0;
    QString m_log;
    std::chrono::steady_clock::time_point m_lastPainting;
    std::chrono::steady_clock::time_point m_lastAwaited;
};

} // namespace quorvel::test
