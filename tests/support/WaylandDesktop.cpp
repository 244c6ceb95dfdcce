/*
 * Builds a private KWin session from a D-Bus daemon and a virtual compositor, then drives it with
 * scripts that KWin runs. The constructor settles the environment, starts the bus, adds the bus
 * address to that environment and only then starts the compositor, which needs both. Script
 * results come back through the compositor's standard error: it collects in m_compositorLog, where
 * runScript() finds its own lines by their marker. Listing, finding, activating and placing
 * windows all rest on runScript() and poll until KWin reports the wanted state. Pictures go over
 * the bus instead, and input through the Wayland socket.
 */
#include "support/WaylandDesktop.h"

#include "platform/Error.h"
#include "platform/desktop/wayland/KWinCamera.h"
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorvel::test {
namespace {

constexpr auto socketName = "wayland-quorvel";
constexpr auto scriptMarker = "quorvel-test: ";

// Turns a wait that runs out into an Error that names what was missing. A condition may throw to
// end the wait at once, as those that watch KWin do when its process has ended, and it may itself
// wait, as those that run scripts do.
void waitFor(const QString& what, const std::function<bool()>& condition)
{
    if (!eventually(condition))
        throw Error("The Wayland session waited in vain for " + what);
}

QString text(qint64 number)
{
    return QString::number(number);
}

/// The client area as the window's pictures show it, on Plasma 5 and 6.
constexpr auto describeWindows = R"(
var all = workspace.windowList ? workspace.windowList() : workspace.clientList();
var active = workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient;
var found = [];
for (var i = 0; i < all.length; ++i) {
    var w = all[i];
    var area = w.clientGeometry || w.frameGeometry;
    if (w.normalWindow || w.dialog)
        found.push({id: String(w.internalId), pid: w.pid, title: String(w.caption), active: w === active,
                    x: area.x, y: area.y, width: area.width, height: area.height});
}
report(JSON.stringify(found));
)";

// Filled with a window's id and put before a script that works on `window`, which stays null when
// no id matches.
constexpr auto findWindow = R"(
var all = workspace.windowList ? workspace.windowList() : workspace.clientList();
var window = null;
for (var i = 0; i < all.length; ++i)
    if (String(all[i].internalId) == "%1")
        window = all[i];
)";

} // namespace

WaylandDesktop::WaylandDesktop(const WaylandOptions& options)
    : m_environment(QProcessEnvironment::systemEnvironment())
    , m_scale(options.scale)
{
    // Inherited values would lead programs to the display or session manager the tests were
    // started from. WAYLAND_SOCKET would even win over the WAYLAND_DISPLAY set below.
    for (const char* name : {"DISPLAY", "XAUTHORITY", "WAYLAND_SOCKET", "SESSION_MANAGER"})
        m_environment.remove(name);
    m_environment.insert("HOME", m_home.path());
    // Wayland clients look for the socket by its name in this folder, so it lies at
    // m_home.path(socketName), where startCompositor() and input() expect it.
    m_environment.insert("XDG_RUNTIME_DIR", m_home.path());
    m_environment.insert("XDG_CACHE_HOME", m_home.path(".cache"));
    m_environment.insert("XDG_SESSION_TYPE", "wayland");
    m_environment.insert("XDG_CURRENT_DESKTOP", "KDE");
    m_environment.insert("WAYLAND_DISPLAY", socketName);
    m_environment.insert("QT_QPA_PLATFORM", "wayland");
    m_environment.insert("GDK_BACKEND", "wayland");
    // GSettings then keeps its values in a file instead of going through the dconf service.
    m_environment.insert("GSETTINGS_BACKEND", "keyfile");

    startBus();
    startCompositor(options);
}

WaylandDesktop::~WaylandDesktop()
{
    // Qt keeps a named connection in a table of its own until it is disconnected by name; the end
    // of m_bus alone would leave it there.
    QDBusConnection::disconnectFromBus(m_busName);
}

void WaylandDesktop::startBus()
{
    const QString address = "--address=unix:path=" + m_home.path("bus");
    QProcess& daemon = start("dbus-daemon", {"--session", "--nofork", "--print-address", address});
    // A daemon that has died ends the wait too, so that its own error output is reported below
    // instead of a timeout. The empty address tells the two apart.
    waitFor("dbus-daemon", [&] { return daemon.canReadLine() || daemon.state() == QProcess::NotRunning; });
    const QString busAddress = daemon.readLine().trimmed();
    if (busAddress.isEmpty())
        throw Error("dbus-daemon failed: " + daemon.readAllStandardError());
    // Whatever starts from here on finds this bus, so this has to come before startCompositor().
    m_environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
    // Qt hands back the existing connection when a name is used twice, so the session's own folder
    // is part of the name.
    m_busName = "quorvel-test-" + m_home.path();
    m_bus = QDBusConnection::connectToBus(busAddress, m_busName);
    if (!m_bus.isConnected())
        throw Error("Cannot reach the session bus at " + busAddress);
}

void WaylandDesktop::startCompositor(const WaylandOptions& options)
{
    // Debian's KWin carries a file capability that a container may refuse; a copy has none.
    const QString compositor = m_home.path("kwin_wayland");
    if (!QFile::copy("/usr/bin/kwin_wayland", compositor))
        throw Error("Cannot copy kwin_wayland");
    if (options.knowsQuorvel)
        allowRestrictedCalls(QCoreApplication::applicationDirPath() + "/../bin/quorvel", "quorvel");
    // The test program takes pictures over m_bus itself, so it gets its entry even where Quorvel
    // is to go without one.
    allowRestrictedCalls(QCoreApplication::applicationFilePath(), "quorvel-tests");

    // The options count in points and KWin's arguments in pixels: 1400 x 800 at scale 2 asks for
    // an output of 2800 x 1600.
    const QSize pixels = options.size * options.scale;
    m_compositor
        = &start(compositor,
                 {"--virtual", "--no-lockscreen", "--socket", socketName, "--width", text(pixels.width()),
                  "--height", text(pixels.height()), "--scale", text(options.scale)});
    // The log grows only while the event loop runs, which the waits in this class see to.
    QObject::connect(m_compositor, &QProcess::readyReadStandardError, m_compositor,
                     [this] { m_compositorLog += m_compositor->readAllStandardError(); });
    waitFor("KWin", [&] {
        if (m_compositor->state() == QProcess::NotRunning)
            throw Error("KWin failed:\n" + m_compositorLog);
        // KWin takes its name before it offers its scripting.
        const QDBusConnectionInterface& names = *m_bus.interface();
        // No script needs to have this name: a plain "false" is a reply as well and proves that
        // scripting answers, while an error means that it does not yet.
        const auto scripting = QDBusMessage::createMethodCall("org.kde.KWin", "/Scripting",
                                                              "org.kde.kwin.Scripting", "isScriptLoaded")
            << QString("none");
        // The call blocks until it is answered, so it comes last, once the socket and the service
        // name are there.
        return QFile::exists(m_home.path(socketName))
            && names.isServiceRegistered("org.kde.kglobalaccel").value()
            && m_bus.call(scripting).type() == QDBusMessage::ReplyMessage;
    });
}

/// KWin lets a program use ScreenShot2 where its desktop file names its very executable.
void WaylandDesktop::allowRestrictedCalls(const QString& program, const QString& name) const
{
    // The canonical path has no ".." and no symbolic links left in it. It is empty for a file that
    // does not exist, so the program must have been built before the session starts.
    const QString entry = "[Desktop Entry]\nType=Application\nName=" + name
        + "\nExec=" + QFileInfo(program).canonicalFilePath()
        + " %F\nX-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2\n"
          "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input,org_kde_plasma_window_management\n";
    m_home.write(".local/share/applications/" + name + ".desktop", entry.toUtf8());
}

QProcess& WaylandDesktop::start(const QString& program, const QStringList& arguments, const Variables& extra)
{
    return m_programs.start(program, arguments, m_environment, extra, m_home.path());
}

// Writes the script to a file, has KWin load and start it, and waits for its closing "done" in the
// log. A script that breaks off halfway never gets there, and the wait ends in an Error.
QStringList WaylandDesktop::runScript(const QString& script)
{
    // Each script prints its lines with its own marker, so that they can be told from another's.
    const QString marker = scriptMarker + text(++m_scripts) + ": ";
    // The wrapping function gives the script its `report` and keeps its variables to itself. The
    // colon that ends the marker matters: "quorvel-test: 1: " does not occur in a line of script
    // 11.
    const QString path = m_home.write("script" + text(m_scripts) + ".js",
                                      ("(function () { var report = function (line) { print(\"" + marker
                                       + "\" + line); };\n" + script + "\nreport(\"done\"); })();")
                                          .toUtf8());
    const auto call = [&](const QString& method, const QVariantList& arguments) {
        QDBusMessage message
            = QDBusMessage::createMethodCall("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", method);
        message.setArguments(arguments);
        const QDBusMessage reply = m_bus.call(message);
        if (reply.type() == QDBusMessage::ErrorMessage)
            throw Error("KWin refused " + method + ": " + reply.errorMessage());
    };
    call("loadScript", {path, "quorvel-test-" + text(m_scripts)});
    // Plasma 5 may number a script like one that runs already; this runs whichever has not started.
    call("start", {});

    QStringList lines;
    waitFor("the script's end", [&] {
        if (m_compositor->state() == QProcess::NotRunning)
            throw Error("KWin ended:\n" + m_compositorLog);
        // Starts afresh from the whole log at each look, because the last line may have arrived
        // only in part the time before.
        lines.clear();
        for (const QString& line : m_compositorLog.split('\n')) {
            // Whatever KWin puts before the marker is dropped, so the line is exactly what the
            // script reported.
            if (const qsizetype at = line.indexOf(marker); at >= 0)
                lines += line.mid(at + marker.size());
        }
        return lines.contains("done");
    });
    // A script must not report "done" itself: that would end the wait early, and the line would be
    // lost here.
    lines.removeAll("done");
    return lines;
}

QList<WaylandDesktop::Window> WaylandDesktop::windows()
{
    QList<Window> found;
    const QStringList printed = runScript(describeWindows);
    // With nothing printed, value(0) is an empty text, which parses to no array, and the list
    // stays empty.
    for (const QJsonValue& each : QJsonDocument::fromJson(printed.value(0).toUtf8()).array()) {
        const QJsonObject window = each.toObject();
        found += Window{.id = window["id"].toString(),
                        .processId = window["pid"].toInteger(),
                        .title = window["title"].toString(),
                        .frame = QRect(window["x"].toInt(), window["y"].toInt(), window["width"].toInt(),
                                       window["height"].toInt()),
                        .isActive = window["active"].toBool()};
    }
    return found;
}

// Part of the title is enough. Where several windows match, the last one listed wins, and an empty
// id stands for none so far.
WaylandDesktop::Window WaylandDesktop::waitForWindow(const QString& title)
{
    Window found;
    waitFor("the window " + title, [&] {
        for (const Window& window : windows()) {
            if (window.title.contains(title))
                found = window;
        }
        return !found.id.isEmpty();
    });
    return found;
}

// Empty also while the focus is on something that windows() leaves out because it is neither a
// normal window nor a dialog.
std::optional<WaylandDesktop::Window> WaylandDesktop::activeWindow()
{
    for (const Window& window : windows()) {
        if (window.isActive)
            return window;
    }
    return {};
}

void WaylandDesktop::activate(const Window& window)
{
    const QString activation = QString(findWindow).arg(window.id)
        + "if (workspace.activeWindow !== undefined) workspace.activeWindow = window;"
          "else workspace.activeClient = window;";
    // Each look asks for the focus again and then reads it back with a second script, so a request
    // that had no effect is repeated.
    waitFor("the focus on " + window.title, [&] {
        runScript(activation);
        const auto active = activeWindow();
        return active && active->id == window.id;
    });
}

void WaylandDesktop::place(const Window& window, QPoint position, QSize size)
{
    // The two texts are filled in separately, since both have a %1 of their own and a single chain
    // of arg() calls would put the id into both.
    const QString move = QString(findWindow).arg(window.id)
        + QString("window.frameGeometry = {x: %1, y: %2, width: %3, height: %4};")
              .arg(position.x())
              .arg(position.y())
              .arg(size.width())
              .arg(size.height());
    // Asked again and again: an application that is just starting may put its window back.
    waitFor("the move of " + window.title, [&] {
        runScript(move);
        for (const Window& each : windows()) {
            // Only the corner decides, because a window may not accept the size. One that has
            // vanished is waited for until the limit.
            if (each.id == window.id)
                return each.frame.topLeft() == position;
        }
        return false;
    });
}

FakeInput& WaylandDesktop::input()
{
    // Made at the first use, when the constructor has already waited for the socket.
    if (!m_input)
        m_input = std::make_unique<FakeInput>(m_home.path(socketName));
    return *m_input;
}

QImage WaylandDesktop::screenshot(const QRect& area) const
{
    // The area is in points and the picture in the output's own pixels: 100 x 50 at scale 2 gives
    // 200 x 100. The sizes are made unsigned because the D-Bus method is declared that way.
    return kwinScreenshot(m_bus, "CaptureArea", {area.x(), area.y(), uint(area.width()), uint(area.height())},
                          {{"native-resolution", true}});
}

QImage WaylandDesktop::picture(const Window& window) const
{
    // Only the id counts, so a Window taken before a move still serves.
    return kwinScreenshot(m_bus, "CaptureWindow", {window.id},
                          {{"include-decoration", false}, {"native-resolution", true}});
}

} // namespace quorvel::test
