#pragma once

#include "platform/desktop/x11/X11Connection.h"
#include "support/ProcessGroup.h"
#include "support/TemporaryFolder.h"

#include <QImage>
#include <QMap>

namespace quorvel::test {

/// A monitor as RandR describes it, which is what Qt divides the display by.
struct TestMonitor {
    QString name; ///< what QT_SCREEN_SCALE_FACTORS calls it
    QRect pixels;
};

struct DesktopOptions {
    bool compositor = true;
    bool tray = false;
    int scale = 1;
    QSize size = {1600, 1100}; ///< in points: the display has `scale` times as many pixels each way
    /// In place of the one monitor of the whole display, which then reaches as far as they do. They may
    /// overlap.
    QList<TestMonitor> monitors = {};
};

/// An X11 desktop of its own: display, home folder, session and accessibility buses, window manager.
/// Any number can run at once. Positions are in the display's pixels. Waiting runs the event loop, and
/// whatever fails or never happens throws an Error.
class TestDesktop {
public:
    using Window = quint32;
    using Variables = QMap<QString, QString>;

    enum class Wheel { up, down };

    explicit TestDesktop(const DesktopOptions& options = {});

    /// The home folder of the desktop's programs.
    const TemporaryFolder& home() const { return m_home; }
    const QProcessEnvironment& environment() const { return m_environment; }
    int scale() const { return m_environment.value("GDK_SCALE").toInt(); }
    QString display() const { return m_environment.value("DISPLAY"); }
    QString sessionBusAddress() const { return m_environment.value("DBUS_SESSION_BUS_ADDRESS"); }
    /// The desktop's own connection to its display.
    const X11Connection& connection() const { return *m_connection; }

    // Programs
    /// Starts a program that lives no longer than the desktop. What it writes can be read from the process.
    QProcess& start(const QString& program, const QStringList& arguments = {}, const Variables& extra = {});
    /// Runs a program to its end and gives its standard output.
    QString run(const QString& program, const QStringList& arguments) const;
    QString xdotool(const QStringList& arguments) const { return run("xdotool", arguments); }
    /// Starts a program and gives its window, found as by waitForWindow(), once that is the active one.
    Window open(const QString& title, const QString& program, const QStringList& arguments = {},
                const Variables& extra = {});

    // Windows
    /// A window of the window manager's whose title holds `title`; 0 when there is none.
    Window findWindow(const QString& title) const;
    Window waitForWindow(const QString& title) const;
    Window activeWindow() const;
    void activate(Window window) const;
    QString title(Window window) const;
    /// Without decorations and shadow; empty when the window is closed.
    QRect geometry(Window window) const;
    /// Puts the top left corner of the window, or of its decorations, at `position`.
    void place(Window window, QPoint position, QSize size) const;

    // Input
    /// Takes xdotool's names, such as "ctrl+alt+h".
    void press(const QString& keys) const;
    void type(const QString& text) const;
    void click(QPoint position) const;
    void turnWheel(QPoint position, Wheel direction, int clicks = 1) const;

    /// The whole display as the user sees it, without the pointer.
    QImage screenshot() const { return screenshot(connection().root()); }
    /// The part of it that the window takes, with whatever lies over that.
    QImage screenshot(Window window) const;

private:
    QString startServer(const QString& program, const QStringList& arguments);
    void startDisplay(const DesktopOptions& options);
    void startBuses();
    void startWindowManager();
    void startManager(const char* role, const QString& program, const QStringList& arguments);

    TemporaryFolder m_home;
    QProcessEnvironment m_environment;
    ProcessGroup m_programs;
    std::optional<X11Connection> m_connection;
};

} // namespace quorvel::test
