// Scroll capture in the real program: its three roads, each with a real other application.

#include "engine/DocumentText.h"
#include "platform/settings/Settings.h"
#include "support/AccessibleNames.h"
#include "support/Firefox.h"
#include "support/LoopbackServer.h"
#include "support/ProseWindow.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

class ScrollCaptureRoads : public testing::Test {
protected:
    ScrollCaptureRoads()
    {
        Settings(desktop.home().path(".config/quorvel/settings.json")).set("terms", QString("otter"));
        m_processId = desktop
                          .start(QCoreApplication::applicationDirPath() + "/../bin/quorvel", {},
                                 {{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}})
                          .processId();
        mainWindow = desktop.waitForWindow("My Words");
    }

    bool shows(const QString& text, std::chrono::milliseconds limit = 60s) const
    {
        return eventually([&] { return accessibleNames(desktop, m_processId).join('\n').contains(text); },
                          limit);
    }

    void startOn(TestDesktop::Window window) const
    {
        // From the editor, past three options, the address and its button, and the overlay's switch.
        desktop.activate(mainWindow);
        desktop.xdotool({"key", "--repeat", "7", "Tab"});
        desktop.press("space");
        ASSERT_TRUE(shows("Click the window with the page"));
        desktop.activate(window);
    }

    /// The one captured file, once it is selected in the main window with so many matches.
    QString capturedFile(int matches) const
    {
        EXPECT_TRUE(shows(QString("1 of 1 words · %1 matches").arg(matches), 200s))
            << qPrintable(accessibleNames(desktop, m_processId).join('\n'));
        EXPECT_EQ(desktop.activeWindow(), mainWindow);
        const QFileInfoList files
            = QDir(desktop.home().path(".local/share/Quorvel/Captured Pages")).entryInfoList(QDir::Files);
        EXPECT_EQ(files.size(), 1);
        return files.value(0).filePath();
    }

    TestDesktop desktop;
    TestDesktop::Window mainWindow = 0;

private:
    qint64 m_processId = 0;
};

QStringList wordsOf(const QString& text)
{
    return text.toLower().split(QRegularExpression("[^a-z0-9]+"), Qt::SkipEmptyParts);
}

} // namespace

TEST_F(ScrollCaptureRoads, ABrowsersPageGoesToPageCapture)
{
    const LoopbackServer server(
        {{"/", {"<title>River</title>An otter<p style='margin-top: 3000px'>Another otter"}}});
    startOn(openFirefox(desktop, "River", {server.url()}));
    EXPECT_TRUE(capturedFile(2).contains("/River 20"));
}

TEST_F(ScrollCaptureRoads, AnEditorHandsOverItsWholeText)
{
    const QByteArray text = (ProseWindow::prose(5) + "otter\n").toUtf8().repeated(500);
    startOn(
        desktop.open("long.txt", "mousepad", {"--disable-server", desktop.home().write("long.txt", text)}));
    EXPECT_TRUE(contentsOf(capturedFile(500)).contains(text));
}

TEST_F(ScrollCaptureRoads, ATerminalIsScrolledAndStitched)
{
    constexpr int lineCount = 300;
    const QStringList prose = wordsOf(ProseWindow::prose(lineCount));
    QString text;
    for (int line = 0; line < lineCount; ++line)
        text += QString("%1 %2 otter\n").arg(1000 + line).arg(prose.mid(6 * line, 6).join(' '));
    const TestDesktop::Window terminal = desktop.open(
        "scrollback", "xterm",
        {"-T", "scrollback", "-fa", "DejaVu Sans Mono", "-fs", "12", "-geometry", "80x48+300+40", "-sl",
         "1000", "-e", "cat", desktop.home().write("lines", text.toUtf8()), "-"});
    desktop.turnWheel(desktop.geometry(terminal).center(), TestDesktop::Wheel::up, 25);

    startOn(terminal);
    // Quorvel's own window must not get the wheel, nor end the capture, when it covers the terminal.
    ASSERT_TRUE(shows("leave the mouse until"));
    desktop.activate(mainWindow);
    ASSERT_TRUE(shows("Stop Here"));
    desktop.activate(terminal);

    QStringList read = wordsOf(DocumentText::extract(capturedFile(lineCount)).text);
    const QStringList written = wordsOf(text);
    const auto found
        = std::ranges::count_if(written, [&](const QString& word) { return read.removeOne(word); });
    EXPECT_GE(found, 0.98 * written.size());
    EXPECT_LE(read.size(), 0.02 * written.size()) << qPrintable(read.join(' '));
}

} // namespace quorvel::test
