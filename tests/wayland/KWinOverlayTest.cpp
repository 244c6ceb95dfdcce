// Highlight on Screen in the real program on a KWin session, over native Wayland windows.

#include "platform/Error.h"
#include "platform/settings/Settings.h"
#include "support/ProseWindow.h"
#include "support/Testing.h"
#include "support/WaylandDesktop.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QRegularExpression>

namespace quorvel::test {
namespace {

using Window = WaylandDesktop::Window;
using Shade = ProseWindow::Shade;

constexpr int proseLines = 6;

/// A text editor's native window with the sought words, and where exactly they stand.
struct NativeProse {
    Window window;
    QImage picture;     ///< as the application drew it in front, in pixels
    QList<QRect> words; ///< the ink of each sought word, in pixels from the window's top left

    /// How many of the words are painted over on the screen now. The window's own picture, which leaves
    /// overlays out, is taken at the same time: an editor draws its text otherwise once it loses the focus.
    qsizetype coveredWords(WaylandDesktop& desktop) const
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
};

Window openEditor(WaylandDesktop& desktop, const QString& text, Shade shade)
{
    static int windowCount = 0;
    const QString title = QString("prose%1x").arg(++windowCount);
    desktop.home().write(".config/gtk-3.0/settings.ini",
                         "[Settings]\ngtk-cursor-blink=0\ngtk-enable-animations=0\n");
    // Blank lines below, so that the wheel has something to scroll.
    const QString scrollable = text + QString(proseLines * 8, '\n');
    desktop.start("mousepad", {"--disable-server", desktop.home().write(title, scrollable.toUtf8())},
                  {{"GTK_THEME", shade == Shade::dark ? "Adwaita:dark" : "Adwaita"}});
    return desktop.waitForWindow(title);
}

/// The words are where the window differs from a twin that leaves them out.
NativeProse openProse(WaylandDesktop& desktop, const QRect& frame, Shade shade)
{
    // With a blank line between each two, the lines of words are told apart as in a terminal.
    const QString prose = ProseWindow::prose(proseLines).replace('\n', "\n\n");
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

/// The real program with the sought words, and what its overlay writes to the log.
class RunningQuorvel {
public:
    explicit RunningQuorvel(WaylandDesktop& desktop)
        : m_desktop(desktop)
    {
        Settings(desktop.home().path(".config/quorvel/settings.json"))
            .set("terms", ProseWindow::soughtWords().join('\n'));
        m_process = &desktop.start(
            QCoreApplication::applicationDirPath() + "/../bin/quorvel", {},
            {{"QT_LOGGING_RULES", "quorvel.overlay.debug=true"}, {"QT_FORCE_STDERR_LOGGING", "1"}});
        QObject::connect(m_process, &QProcess::readyReadStandardError, m_process,
                         [this] { m_log += m_process->readAllStandardError(); });
        m_mainWindow = desktop.waitForWindow("My Words");
    }

    const QString& log() const { return m_log; }
    const Window& mainWindow() const { return m_mainWindow; }

    /// Presses Ctrl+Alt+H, as KDE's shortcut service passes it on; false while it does not know the keys.
    bool toggle() const
    {
        const QDBusMessage reply = m_desktop.bus().call(
            QDBusMessage::createMethodCall("org.kde.kglobalaccel", "/component/quorvel",
                                           "org.kde.kglobalaccel.Component", "invokeShortcut")
            << QString("toggle-highlight-on-screen"));
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    /// Presses the hot key once the shortcut service has Quorvel's keys, again if Quorvel did not listen yet,
    /// and waits for the overlay to follow a window.
    bool turnOn() const
    {
        return eventually([&] {
            return toggle()
                && eventually([&] { return m_log.contains("now following"); }, std::chrono::seconds(5));
        });
    }

private:
    WaylandDesktop& m_desktop;
    QProcess* m_process = nullptr;
    QString m_log;
    Window m_mainWindow;
};

TEST(KWinOverlay, BoxesTheWordsOfTheFrontNativeWindowInPlaceAndFollowsIt)
{
    WaylandDesktop desktop;
    RunningQuorvel quorvel(desktop);
    const NativeProse first = openProse(desktop, {40, 40, 1150, 330}, Shade::light);

    // The hot key reaches Quorvel while another application is in front.
    ASSERT_TRUE(quorvel.turnOn());
    EXPECT_TRUE(eventually([&] { return first.coveredWords(desktop) == first.words.size(); }))
        << quorvel.log().toStdString();

    desktop.place(first.window, {120, 420}, {1150, 330});
    EXPECT_TRUE(eventually([&] { return first.coveredWords(desktop) == first.words.size(); }));

    // Another window in front takes the boxes with it.
    const NativeProse second = openProse(desktop, {40, 40, 1150, 330}, Shade::dark);
    EXPECT_TRUE(eventually([&] {
        return second.coveredWords(desktop) == second.words.size() && first.coveredWords(desktop) == 0;
    }));

    // A double click through the boxes selects a word, and the wheel then scrolls the editor.
    const QRect word = second.words.first();
    const QPoint onWord
        = desktop.waitForWindow(second.window.title).frame.topLeft() + word.center() / desktop.scale();
    const QImage unselected = desktop.picture(second.window);
    desktop.input().click(onWord, 2);
    EXPECT_TRUE(
        eventually([&] { return desktop.picture(second.window).copy(word) != unselected.copy(word); }));
    const QImage selected = desktop.picture(second.window);
    desktop.input().turnWheel(onWord, FakeInput::Wheel::down, 3);
    EXPECT_TRUE(eventually([&] { return desktop.picture(second.window) != selected; }));

    ASSERT_TRUE(quorvel.toggle());
    EXPECT_TRUE(eventually([&] {
        const Window now = desktop.waitForWindow(second.window.title);
        return desktop.screenshot(now.frame) == desktop.picture(now);
    })) << "the boxes go";
    EXPECT_FALSE(quorvel.log().contains("license", Qt::CaseInsensitive))
        << "what was read stays out of the log";
}

TEST(KWinOverlay, BoxesTheWordsInPlaceAtOutputScaleTwo)
{
    WaylandDesktop desktop({.scale = 2, .size = {1300, 700}});
    RunningQuorvel quorvel(desktop);
    const NativeProse window = openProse(desktop, {40, 40, 1150, 330}, Shade::dark);

    ASSERT_EQ(window.picture.size(), QSize(1150, 330) * 2);
    ASSERT_TRUE(quorvel.turnOn());
    EXPECT_TRUE(eventually([&] { return window.coveredWords(desktop) == window.words.size(); }))
        << quorvel.log().toStdString();
}

} // namespace
} // namespace quorvel::test
