#include "platform/desktop/wayland/KWinWindows.h"
#include "platform/desktop/wayland/WaylandLog.h"

#include "platform/desktop/ApplicationName.h"
#include "platform/desktop/wayland/SessionBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

namespace quorvel {
namespace {

constexpr auto kwinService = "org.kde.KWin";
constexpr auto scriptingInterface = "org.kde.kwin.Scripting";
constexpr auto objectPath = "/org/quorvel/KWinWindows";

/// One of each Quorvel, since KWin frees the name of an unloaded script only later.
QString pluginName()
{
    return "quorvel-front-window-" + QString::number(QCoreApplication::applicationPid());
}

/// Far beyond any real window, and small enough that a picture of it fits in memory.
constexpr int largestSide = 16384;
/// A window has to be larger than this to be worth following.
constexpr QSize trivialSize(80, 60);
/// A description is a few hundred bytes; a title could be long, but not this long.
constexpr qsizetype longestDescription = 64 * 1024;

/// Written for the scripting of Plasma 5 (clients) and of Plasma 6 (windows) at once. The window's client
/// area is what its pictures without decorations show.
constexpr auto scriptText = R"(
(function () {
    var service = "%1", path = "%2", face = "org.quorvel.KWinWindows";
    var activated = workspace.windowActivated || workspace.clientActivated;
    var removed = workspace.windowRemoved || workspace.clientRemoved;
    var followed = null;
    var describe = function (window) {
        if (!window)
            return "";
        var area = window.clientGeometry || window.frameGeometry;
        return JSON.stringify({
            id: String(window.internalId), pid: window.pid || 0, title: String(window.caption || ""),
            windowClass: String(window.resourceClass || ""), desktopFile: String(window.desktopFileName || ""),
            ordinary: !!(window.normalWindow || window.dialog), minimized: !!window.minimized,
            x: area.x, y: area.y, width: area.width, height: area.height
        });
    };
    var report = function () { callDBus(service, path, face, "Report", describe(followed)); };
    var follow = function (window) {
        if (followed)
            followed.frameGeometryChanged.disconnect(report);
        followed = window;
        if (followed)
            followed.frameGeometryChanged.connect(report);
        report();
    };
    activated.connect(follow);
    removed.connect(function (window) {
        if (window === followed)
            follow(null);
        callDBus(service, path, face, "Remove", String(window.internalId));
    });
    follow(workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient);
})();
)";

QDBusMessage scriptingCall(const QString& path, const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        kwinService, path, path == "/Scripting" ? scriptingInterface : "org.kde.kwin.Script", method);
    call.setArguments(arguments);
    return call;
}

bool isWhole(const QJsonValue& value, int least, int most)
{
    return value.isDouble() && value.toDouble() == std::floor(value.toDouble()) && value.toDouble() >= least
        && value.toDouble() <= most;
}

} // namespace

KWinWindows::KWinWindows()
    : m_script(QDir(QDir::tempPath()).filePath("quorvel-kwin-XXXXXX.js"))
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        m_script.setFileTemplate(QDir(runtime).filePath("quorvel-kwin-XXXXXX.js"));
    if (!m_script.open()
        || m_script.write(QString(scriptText).arg(bus.baseService(), objectPath).toUtf8()) < 0
        || !m_script.flush())
        return;
    load();
}

KWinWindows::~KWinWindows()
{
    QDBusConnection::sessionBus().unregisterObject(objectPath);
}

void KWinWindows::load()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    auto* owner = new QDBusPendingCallWatcher(
        bus.asyncCall(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                     "org.freedesktop.DBus", "GetNameOwner")
                      << QString(kwinService)),
        this);
    connect(owner, &QDBusPendingCallWatcher::finished, this, [this, owner] {
        owner->deleteLater();
        m_kwin = QDBusPendingReply<QString>(*owner).value();
    });
    auto* watcher = new QDBusPendingCallWatcher(
        bus.asyncCall(scriptingCall("/Scripting", "loadScript", {m_script.fileName(), pluginName()})), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<int> reply = *watcher;
        if (reply.isError() || reply.value() < 0) {
            qCWarning(waylandLog, "KWin did not take the script: %s",
                      qUtf8Printable(reply.error().message()));
            // The overlay then says that the front window is not known, rather than look for it.
            m_isFollowing = false;
            return;
        }
        // Plasma 5 and Plasma 6 put the script in different places. Plasma 5 may give it the number of
        // another that still runs, where its own object is missing, so KWin is also asked to run whatever
        // it has loaded and not started yet.
        const QString number = QString::number(reply.value());
        for (const QString& path : {"/Scripting/Script" + number, "/" + number})
            QDBusConnection::sessionBus().asyncCall(scriptingCall(path, "run"));
        auto* started = new QDBusPendingCallWatcher(
            QDBusConnection::sessionBus().asyncCall(scriptingCall("/Scripting", "start")), this);
        // By then KWin has read the script.
        connect(started, &QDBusPendingCallWatcher::finished, this, [this, started] {
            started->deleteLater();
            m_script.remove();
        });
    });
    m_isFollowing = true;
    // Quorvel leaves without running destructors.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &KWinWindows::unload);
}

/// Anyone on the session bus may call our object, and only KWin is believed.
bool KWinWindows::isFromKWin() const
{
    return calledFromDBus() && !m_kwin.isEmpty() && message().service() == m_kwin;
}

void KWinWindows::unload() const
{
    sendBeforeQuitting(scriptingCall("/Scripting", "unloadScript", {pluginName()}));
}

void KWinWindows::Report(const QString& description)
{
    if (!isFromKWin())
        return;
    std::optional<TrackedWindow> front = parse(description);
    if (front)
        m_windows.insert(front->id, *front);
    if (std::exchange(m_front, front) != front)
        Q_EMIT frontChanged();
}

void KWinWindows::Remove(const QString& internalId)
{
    if (!isFromKWin())
        return;
    const quint32 id = m_internalIds.take(internalId);
    m_windows.remove(id);
    if (m_front && m_front->id == id && id != 0) {
        m_front.reset();
        Q_EMIT frontChanged();
    }
}

std::optional<TrackedWindow> KWinWindows::parse(const QString& description)
{
    if (description.isEmpty() || description.size() > longestDescription)
        return {};
    const QJsonObject window = QJsonDocument::fromJson(description.toUtf8()).object();
    const QString internalId = window["id"].toString();
    if (internalId.isEmpty() || window["minimized"].toBool() || !window["ordinary"].toBool()
        || !isWhole(window["x"], -largestSide, largestSide)
        || !isWhole(window["y"], -largestSide, largestSide) || !isWhole(window["width"], 0, largestSide)
        || !isWhole(window["height"], 0, largestSide))
        return {};
    const QRect frame(window["x"].toInt(), window["y"].toInt(), window["width"].toInt(),
                      window["height"].toInt());
    if (frame.width() <= trivialSize.width() || frame.height() <= trivialSize.height())
        return {};
    const qint64 processId = window["pid"].toInteger();
    if (processId == QCoreApplication::applicationPid())
        return {};

    quint32& id = m_internalIds[internalId];
    if (id == 0)
        id = ++m_lastId;
    const QString windowClass = window["windowClass"].toString();
    const QStringList identifiers = {window["desktopFile"].toString(), windowClass, windowClass.toLower()};
    QString& name = m_appNames[identifiers];
    if (name.isEmpty())
        name = applicationName(identifiers);
    if (name.isEmpty())
        name = windowClass.isEmpty() ? "this app" : windowClass;
    return TrackedWindow{.id = id,
                         .appName = name,
                         .frame = frame,
                         .processId = processId > 0 ? processId : 0,
                         .windowClass = windowClass,
                         .title = window["title"].toString()};
}

} // namespace quorvel
