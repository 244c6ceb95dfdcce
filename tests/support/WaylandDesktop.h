#pragma once

#include "support/FakeInput.h"
#include "support/ProcessGroup.h"
#include "support/TemporaryFolder.h"

#include <QDBusConnection>
#include <QImage>
#include <QMap>
#include <QRect>

#include <optional>

namespace quorvel::test {

struct WaylandOptions {
    int scale = 1;
    QSize size = {1400, 800}; ///< in points
    /// Whether a desktop file lets Quorvel use what KWin restricts, as its package's does.
    bool knowsQuorvel = true;
};

/// A headless KWin session of its own: home and runtime folders, session bus, compositor, and desktop files
/// that let Quorvel and this test program use what KWin restricts. Positions are in points. Waiting runs the
/// event loop, and whatever fails or never happens throws an Error.
class WaylandDesktop {
public:
    using Variables = QMap<QString, QString>;

    struct Window {
        QString id; ///< KWin's
        qint64 processId = 0;
        QString title;
        QRect frame;
        bool isActive = false;
    };

    explicit WaylandDesktop(const WaylandOptions& options = {});
    ~WaylandDesktop();
    Q_DISABLE_COPY_MOVE(WaylandDesktop)

    const TemporaryFolder& home() const { return m_home; }
    const QProcessEnvironment& environment() const { return m_environment; }
    int scale() const { return m_scale; }
    const QDBusConnection& bus() const { return m_bus; }

    /// Starts a program that lives no longer than the session. What it writes can be read from the process.
    QProcess& start(const QString& program, const QStringList& arguments = {}, const Variables& extra = {});
    /// Runs a script in KWin and gives what it printed, a line each time.
    QStringList runScript(const QString& script);

    QList<Window> windows();
    Window waitForWindow(const QString& title);
    std::optional<Window> activeWindow();
    void activate(const Window& window);
    /// Puts the window's top left corner at `position`, at `size` if it can be had.
    void place(const Window& window, QPoint position, QSize size);

    /// The session's pointer and keyboard.
    FakeInput& input();

    /// What the output shows there, overlays included, in pixels.
    QImage screenshot(const QRect& area) const;
    /// The window alone, as its application drew it: no decorations, and nothing that lies over it.
    QImage picture(const Window& window) const;

private:
    void startBus();
    void startCompositor(const WaylandOptions& options);
    void allowRestrictedCalls(const QString& program, const QString& name) const;

    TemporaryFolder m_home;
    QProcessEnvironment m_environment;
    /// Before the programs, which may still speak as they are ended.
    QString m_compositorLog;
    ProcessGroup m_programs;
    QProcess* m_compositor = nullptr;
    QDBusConnection m_bus{QString()};
    QString m_busName;
    int m_scale = 1;
    int m_scripts = 0;
    std::unique_ptr<FakeInput> m_input;
};

} // namespace quorvel::test
