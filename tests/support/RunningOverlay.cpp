#include "support/RunningOverlay.h"

#include "platform/Error.h"
#include "platform/settings/Settings.h"
#include "support/Waiting.h"

#include <QCoreApplication>

namespace quorvel::test {
namespace {

QProcess& startQuorvel(TestDesktop& desktop, const QStringList& words)
{
    Settings(desktop.home().path(".config/quorvel/settings.json")).set("terms", words.join('\n'));
    return desktop.start(
        QCoreApplication::applicationDirPath() + "/../bin/quorvel", {},
        {{"QT_LOGGING_RULES", "quorvel.overlay.debug=true"}, {"QT_FORCE_STDERR_LOGGING", "1"}});
}

} // namespace

RunningOverlay::RunningOverlay(TestDesktop& desktop, const QStringList& words)
    : m_desktop(desktop)
    , m_process(startQuorvel(desktop, words))
{
    connect(&m_process, &QProcess::readyReadStandardError, this, [this] {
        const qsizetype before = paintings();
        m_log += m_process.readAllStandardError();
        if (paintings() > before)
            m_lastPainting = std::chrono::steady_clock::now();
    });
    m_mainWindow = desktop.waitForWindow("My Words");
}

void RunningOverlay::waitForPainting()
{
    if (!eventually([this] { return m_lastPainting > m_lastAwaited; }))
        throw Error("The overlay painted nothing:\n" + m_log);
    m_lastAwaited = m_lastPainting;
}

} // namespace quorvel::test
