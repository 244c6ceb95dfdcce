#include "support/NativeProse.h"

#include "platform/Error.h"
#include "platform/settings/Settings.h"
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QRegularExpression>

namespace quorvel::test {
namespace {

using Window = WaylandDesktop::Window;
using Shade = ProseWindow::Shade;

} // namespace

Window NativeProse::openEditor(WaylandDesktop& desktop, const QString& text, Shade shade)
{
    static int windowCount = 0;
    const QString title = QString("prose%1x").arg(++windowCount);
    // A blinking cursor would change the picture. GTK on Wayland takes its settings from GSettings.
    desktop.home().write(".config/gtk-3.0/settings.ini",
                         "[Settings]\ngtk-cursor-blink=0\ngtk-enable-animations=0\n");
    desktop.home().write(".config/glib-2.0/settings/keyfile",
                         "[org/gnome/desktop/interface]\ncursor-blink=false\nenable-animations=false\n");
    // Blank lines below, so that the wheel has something to scroll.
    const QString scrollable = text + QString(text.count('\n') * 4, '\n');
    desktop.start(
        "mousepad", {"--disable-server", desktop.home().write(title, scrollable.toUtf8())},
        // Scroll bars that fade out after a scroll would change the picture too.
        {{"GTK_THEME", shade == Shade::dark ? "Adwaita:dark" : "Adwaita"}, {"GTK_OVERLAY_SCROLLING", "0"}});
    return desktop.waitForWindow(title);
}

/// The words are where the window differs from a twin that leaves them out.
NativeProse NativeProse::open(WaylandDesktop& desktop, const QRect& frame, Shade shade, int lines)
{
    // With a blank line between each two, the lines of words are told apart as in a terminal.
    const QString prose = ProseWindow::prose(lines).replace('\n', "\n\n");
    const Window twin = openEditor(desktop, ProseWindow::blanked(prose), shade);
    NativeProse window{.window = openEditor(desktop, prose, shade)};
    for (const Window& each : {twin, window.window})
        desktop.place(each, frame.topLeft(), frame.size());

    const qsizetype wordCount = prose.count(QRegularExpression(
        "\\b(" + ProseWindow::soughtWords().join('|') + ")\\b", QRegularExpression::CaseInsensitiveOption));
    // Each in front when it is taken, as an editor draws its text otherwise while another has the focus.
    const auto frontPicture = [&](const Window& each) {
        desktop.activate(each);
        return desktop.picture(each);
    };
    const auto bothAreDrawn = [&] {
        const QImage without = frontPicture(twin);
        const QImage earlier = std::exchange(window.picture, frontPicture(window.window));
        window.words = ProseWindow::differences(window.picture, without);
        return window.words.size() == wordCount && window.picture == earlier;
    };
    if (!eventually(bothAreDrawn))
        throw Error(QString("Found %1 of the %2 sought words").arg(window.words.size()).arg(wordCount));
    return window;
}

/// The window's own picture, which leaves overlays out, is taken at the same time: an editor draws its text
/// otherwise once it loses the focus.
qsizetype NativeProse::coveredWords(WaylandDesktop& desktop) const
{
    const QImage now = desktop.screenshot(desktop.waitForWindow(window.title).frame);
    const QImage unmarked = desktop.picture(window);
    return std::ranges::count_if(words, [&](const QRect& word) {
        // The outermost pixels are the faint ones that smooth the letters.
        const QRect ink = word.adjusted(1, 1, -1, -1);
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            for (int x = ink.left(); x <= ink.right(); ++x) {
                if (!now.valid(x, y) || now.pixel(x, y) == unmarked.pixel(x, y))
                    return false;
            }
        }
        return true;
    });
}

RunningKWinOverlay::RunningKWinOverlay(WaylandDesktop& desktop)
    : m_desktop(desktop)
{
    Settings(desktop.home().path(".config/quorvel/settings.json"))
        .set("terms", ProseWindow::soughtWords().join('\n'));
    m_process = &desktop.start(
        QCoreApplication::applicationDirPath() + "/../bin/quorvel", {},
        {{"QT_LOGGING_RULES", "quorvel.overlay.debug=true"}, {"QT_FORCE_STDERR_LOGGING", "1"}});
    m_listening = QObject::connect(m_process, &QProcess::readyReadStandardError, m_process, [this] {
        const qsizetype before = paintings();
        m_log += m_process->readAllStandardError();
        if (paintings() > before)
            m_lastPainting = std::chrono::steady_clock::now();
    });
    desktop.waitForWindow("My Words");
}

bool RunningKWinOverlay::toggle() const
{
    const QDBusMessage reply = m_desktop.bus().call(
        QDBusMessage::createMethodCall("org.kde.kglobalaccel", "/component/quorvel",
                                       "org.kde.kglobalaccel.Component", "invokeShortcut")
        << QString("toggle-highlight-on-screen"));
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool RunningKWinOverlay::turnOn() const
{
    return eventually([&] {
        return toggle()
            && eventually([&] { return m_log.contains("now following"); }, std::chrono::seconds(5));
    });
}

void RunningKWinOverlay::waitForPainting()
{
    if (!eventually([this] { return m_lastPainting > m_lastAwaited; }))
        throw Error("The overlay painted nothing:\n" + m_log);
    m_lastAwaited = m_lastPainting;
}

} // namespace quorvel::test
