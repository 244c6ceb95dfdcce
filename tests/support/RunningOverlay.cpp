/*
 * Starts the real program on a test desktop and follows its overlay through the log lines on
 * standard error. Each batch of output is added to one log, and a rise in the number of painting
 * lines sets the time that waitForPainting() compares. The process belongs to the desktop, which
 * must therefore outlive this object.
 */
#include "support/RunningOverlay.h"

#include "platform/Error.h"
#include "platform/desktop/x11/X11Window.h"
#include "platform/settings/Settings.h"
#include "support/Waiting.h"

#include <QCoreApplication>

namespace quorvel::test {
namespace {

QProcess& startQuorvel(TestDesktop& desktop, const QStringList& words, TestDesktop::Variables variables)
{
    Settings(desktop.home().path(".config/quorvel/settings.json")).set("terms", words.join('\n'));
    // The log lines that are counted need this rule, and the next one sends them to standard
    // error. Both replace a caller's values.
    variables.insert("QT_LOGGING_RULES", "quorvel.overlay.debug=true");
    variables.insert("QT_FORCE_STDERR_LOGGING", "1");
    return desktop.start(QCoreApplication::applicationDirPath() + "/../bin/quorvel", {}, variables);
}

} // namespace

RunningOverlay::RunningOverlay(TestDesktop& desktop, const QStringList& words,
                               const TestDesktop::Variables& extra)
    : m_desktop(desktop)
    , m_process(startQuorvel(desktop, words, extra))
{
    connect(&m_process, &QProcess::readyReadStandardError, this, [this] {
        // Counting over the whole log also catches a line that arrives in two pieces.
        const qsizetype before = paintings();
        m_log += m_process.readAllStandardError();
        if (paintings() > before)
            m_lastPainting = std::chrono::steady_clock::now();
    });
    m_mainWindow = desktop.waitForWindow("My Words");
}

QRect RunningOverlay::panelGeometry() const
{
    // It bypasses the window manager, so it is a child of the root, unlike the program's main window.
    const X11Connection& connection = m_desktop.connection();
    for (const xcb_window_t child : X11Window(connection, connection.root()).children()) {
        const X11Window window(connection, child);
        if (window.processId() == processId() && window.isShowing())
            return window.frame();
    }
    return {};
}

void RunningOverlay::waitForPainting()
{
    if (!eventually([this] { return m_lastPainting > m_lastAwaited; }))
        throw Error("The overlay painted nothing:\n" + m_log);
    // Several paintings since the last wait count as one.
    m_lastAwaited = m_lastPainting;
}

} // namespace quorvel::test
