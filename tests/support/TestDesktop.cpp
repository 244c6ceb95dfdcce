/*
 * Builds a separate X11 desktop out of real programs and drives it as a user would. The
 * constructor starts the display, the buses, the window manager and the optional extras in that
 * order, and each step waits until its program is ready. The display number and the bus address
 * are added to one shared environment, from which every later program learns where to connect.
 * After that, windows are looked up through properties on the root window, and input goes through
 * xdotool.
 */
#include "support/TestDesktop.h"

#include "platform/Error.h"
#include "platform/desktop/x11/X11Window.h"
#include "support/Waiting.h"

namespace quorvel::test {
namespace {

// Dots per inch at scale 1, used for the display, the monitors' sizes in millimetres and the
// announced scale.
constexpr int dotsPerInch = 96;

// The condition is called repeatedly, so it may also act, as in activate() and place(), which
// repeat their request until it holds.
void waitFor(const QString& what, const std::function<bool()>& condition)
{
    if (!eventually(condition))
        throw Error("The test desktop waited in vain for " + what);
}

QString text(qint64 number)
{
    return QString::number(number);
}

} // namespace

TestDesktop::TestDesktop(const DesktopOptions& options)
    : m_environment(QProcessEnvironment::systemEnvironment())
{
    // Programs find their settings, caches and sockets in the temporary folder and leave the real
    // user's home alone.
    m_environment.insert("HOME", m_home.path());
    m_environment.insert("XDG_RUNTIME_DIR", m_home.path());
    m_environment.insert("XDG_CACHE_HOME", m_home.path(".cache"));
    m_environment.insert("XDG_SESSION_TYPE", "x11");
    // With this set, toolkits could open their windows on the developer's own Wayland session.
    m_environment.remove("WAYLAND_DISPLAY");
    m_environment.insert("QT_QPA_PLATFORM", "xcb");
    m_environment.insert("GSETTINGS_BACKEND", "keyfile");
    m_environment.insert("GDK_SCALE", text(options.scale));
    // GTK takes its text size from the announced resolution and then multiplies everything by
    // GDK_SCALE. At scale 2 the resolution is 192, and this factor of 0.5 keeps text from growing
    // fourfold.
    m_environment.insert("GDK_DPI_SCALE", QString::number(1.0 / options.scale));

    startDisplay(options);
    startBuses();
    startWindowManager();
    if (options.compositor)
        startManager("_NET_WM_CM", "xcompmgr", {"-n"});
    if (options.tray)
        startManager("_NET_SYSTEM_TRAY", "trayer", {"--edge", "bottom", "--align", "left"});
}

/// Gives the line by which the server says that it is ready, and where.
QString TestDesktop::startServer(const QString& program, const QStringList& arguments)
{
    QProcess& server = start(program, arguments);
    // Also ends when the program exits, so that a failed start is reported with its own error
    // output and not as a wait in vain.
    waitFor(program, [&] { return server.canReadLine() || server.state() == QProcess::NotRunning; });
    if (!server.canReadLine())
        throw Error(program + " failed: " + server.readAllStandardError());
    return server.readLine().trimmed();
}

void TestDesktop::startDisplay(const DesktopOptions& options)
{
    QRect bounds(QPoint(0, 0), options.size * options.scale);
    if (!options.monitors.isEmpty()) {
        // Starts from the pixel at the origin, so the display begins there even if no monitor
        // does. Monitors of 1280x1024 at 0,0 and 1920x1080 at 1280,0 need a display of 3200x1080.
        bounds = QRect(0, 0, 1, 1);
        for (const TestMonitor& monitor : options.monitors)
            bounds |= monitor.pixels;
    }
    // QRect's right() and bottom() are the last pixels inside, hence the added ones: 1599 becomes
    // a width of 1600.
    const QString screen = QString("%1x%2x24").arg(bounds.right() + 1).arg(bounds.bottom() + 1);
    // With -displayfd the server picks a free number itself and writes it to standard output once
    // it accepts clients, so several desktops can start at once. Without -noreset it would reset
    // whenever its last client leaves.
    const QString number = startServer("Xvfb",
                                       {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-dpi",
                                        text(dotsPerInch), "-screen", "0", screen});
    m_environment.insert("DISPLAY", ':' + number);

    m_connection.emplace(display());
    if (!connection().isOpen())
        throw Error("Cannot connect to display " + display());

    // The first takes over the display's one output, and with it the place of the monitor of the whole
    // display.
    for (const TestMonitor& monitor : options.monitors) {
        const QRect& area = monitor.pixels;
        // An inch is 25.4 millimetres, kept in whole numbers by the factor of 10. At 96 dots per
        // inch, 1600 pixels give 423.
        const auto millimetres = [](int pixels) { return text(pixels * 254 / (10 * dotsPerInch)); };
        const QString geometry = QString("%1/%2x%3/%4+%5+%6")
                                     .arg(area.width())
                                     .arg(millimetres(area.width()))
                                     .arg(area.height())
                                     .arg(millimetres(area.height()))
                                     .arg(area.x())
                                     .arg(area.y());
        run("xrandr",
            {"--setmonitor", monitor.name, geometry,
             &monitor == &options.monitors.first() ? "screen" : "none"});
    }

    // This is how desktops announce their scale.
    const QByteArray resources = "Xft.dpi:\t" + QByteArray::number(dotsPerInch * options.scale) + '\n';
    // Done before any application starts, as toolkits look here for the resolution when they
    // connect.
    connection().perform(xcb_change_property_checked, XCB_PROP_MODE_REPLACE, connection().root(),
                         XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 8, resources.size(),
                         resources.constData());
}

void TestDesktop::startBuses()
{
    const QString address = "--address=unix:path=" + m_home.path("bus");
    // Must precede the launcher below, which finds the session bus through this variable.
    m_environment.insert("DBUS_SESSION_BUS_ADDRESS",
                         startServer("dbus-daemon", {"--session", "--nofork", "--print-address", address}));

    start("/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"});
    // The launcher is ready once it owns its name on the session bus, so the bus is asked until it
    // says so.
    waitFor("the accessibility bus", [this] {
        return run("dbus-send",
                   {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                    "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"})
            .contains("true");
    });
}

void TestDesktop::startWindowManager()
{
    // Openbox announces itself before it handles new windows; its startup command runs after.
    QProcess& openbox = start("openbox", {"--sm-disable", "--startup", "echo ready"});
    // Each try takes one line, so any other output ahead of the word is passed over.
    waitFor("openbox", [&] { return openbox.canReadLine() && openbox.readLine() == "ready\n"; });
}

void TestDesktop::startManager(const char* role, const QString& program, const QStringList& arguments)
{
    start(program, arguments);
    // Having started is not enough: the display must report a manager in this role before the
    // desktop counts as complete.
    waitFor(program, [&] { return connection().hasManager(role); });
}

QProcess& TestDesktop::start(const QString& program, const QStringList& arguments, const Variables& extra)
{
    return m_programs.start(program, arguments, m_environment, extra, m_home.path());
}

// Blocks until the program ends, for at most the 30 seconds that waitForFinished() allows by
// default. A timeout, a crash and an exit code other than 0 all throw, so callers can take the
// output as that of a successful run.
QString TestDesktop::run(const QString& program, const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(program, arguments);
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Error(program + ' ' + arguments.join(' ') + " failed: " + process.readAllStandardError());
    return process.readAllStandardOutput().trimmed();
}

TestDesktop::Window TestDesktop::open(const QString& title, const QString& program,
                                      const QStringList& arguments, const Variables& extra)
{
    start(program, arguments, extra);
    const Window window = waitForWindow(title);
    activate(window);
    return window;
}

QString TestDesktop::title(Window window) const
{
    return X11Window(connection(), window).title();
}

TestDesktop::Window TestDesktop::findWindow(const QString& title) const
{
    for (const Window window : connection().numbers(connection().root(), "_NET_CLIENT_LIST")) {
        // Any part of the title will do and the first match wins, so tests need titles that do not
        // contain one another.
        if (this->title(window).contains(title))
            return window;
    }
    return 0;
}

TestDesktop::Window TestDesktop::waitForWindow(const QString& title) const
{
    Window window = 0;
    waitFor("the window " + title, [&] { return (window = findWindow(title)) != 0; });
    return window;
}

TestDesktop::Window TestDesktop::activeWindow() const
{
    // Gives 0 when the property is missing or empty.
    return connection().numbers(connection().root(), "_NET_ACTIVE_WINDOW").value(0);
}

void TestDesktop::activate(Window window) const
{
    // Asked again and again: a window that is just appearing may take the focus in between.
    waitFor("the focus on " + title(window), [&] {
        if (activeWindow() != window)
            xdotool({"windowactivate", text(window)});
        return activeWindow() == window;
    });
}

QRect TestDesktop::geometry(Window window) const
{
    return X11Window(connection(), window).frame();
}

void TestDesktop::place(Window window, QPoint position, QSize size) const
{
    // Asked again and again: an application that is just starting may put its window back. Only the position
    // is awaited, since a terminal rounds its size to whole cells.
    waitFor("the move of " + title(window), [&] {
        xdotool({"windowsize", text(window), text(size.width()), text(size.height()), "windowmove",
                 text(window), text(position.x()), text(position.y())});

        // The window's gravity decides whether its decorations (left, right, top, bottom) count.
        const QList<quint32> decorations = connection().numbers(window, "_NET_FRAME_EXTENTS");
        // Adding the shadow gives the corner of the X window itself, which is what xdotool moves.
        const QPoint corner = (geometry(window) + X11Window(connection(), window).shadow()).topLeft();
        // With decorations of 1, 1, 20 and 5 and a position of 40,40, the corner may be at 40,40
        // or at 41,60. Missing decorations count as 0.
        return corner == position || corner == position + QPoint(decorations.value(0), decorations.value(2));
    });
}

void TestDesktop::press(const QString& keys) const
{
    xdotool({"key", keys});
}

void TestDesktop::type(const QString& text) const
{
    // After "--", text that begins with a dash is typed and not read as an option.
    xdotool({"type", "--", text});
}

void TestDesktop::click(QPoint position) const
{
    xdotool({"mousemove", text(position.x()), text(position.y()), "click", "1"});
}

void TestDesktop::turnWheel(QPoint position, Wheel direction, int clicks) const
{
    // X11 reports the wheel as buttons, 4 for up and 5 for down, with one click for each notch.
    xdotool({"mousemove", text(position.x()), text(position.y()), "click", "--repeat", text(clicks),
             "--delay", "10", direction == Wheel::up ? "4" : "5"});
}

QImage TestDesktop::screenshot(Window window) const
{
    // The server refuses to read outside the root window, so a window partly off the display gives
    // a smaller picture of the part that is on it.
    const QRect area = geometry(window) & geometry(connection().root());
    // Reads from the root and not from the window, which is why anything lying on top is included.
    // The image built below only borrows the reply's memory, and the conversion gives the caller a
    // picture with its own.
    const auto reply
        = connection().ask(xcb_get_image, xcb_get_image_reply, XCB_IMAGE_FORMAT_Z_PIXMAP, connection().root(),
                           area.x(), area.y(), area.width(), area.height(), ~0U);
    if (!reply)
        throw Error("Cannot take a screenshot of display " + display());

    // X11 leaves the fourth byte undefined; the conversion sets it.
    return QImage(xcb_get_image_data(reply.get()), area.width(), area.height(), QImage::Format_ARGB32)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace quorvel::test
