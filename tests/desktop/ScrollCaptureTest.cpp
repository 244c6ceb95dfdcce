// Scroll capture in the real program: its three roads, each with a real other application.

#include "platform/pdf/PdfDocument.h"
#include "platform/settings/Settings.h"
#include "support/AccessibleNames.h"
#include "support/Firefox.h"
#include "support/LoopbackServer.h"
#include "support/ProseWindow.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

const QStringList words = {"otter",  "willow", "river", "morning", "quietly", "stone",
                           "bridge", "heron",  "jump",  "fox",     "lazy",    "current"};

class ScrollCaptureRoads : public testing::Test {
protected:
    ScrollCaptureRoads()
    {
        Settings(desktop.home().path(".config/quorvel/settings.json")).set("terms", words.join('\n'));
        m_processId = desktop
                          .start(QCoreApplication::applicationDirPath() + "/../bin/quorvel", {},
                                 {{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}})
                          .processId();
        mainWindow = desktop.waitForWindow("My Words");
    }

    /// The first text of a program's windows that matches. Throws when none comes to.
    QRegularExpressionMatch waitForText(qint64 processId, const QString& pattern) const
    {
        for (const QDeadlineTimer patience(400s); !patience.hasExpired(); QTest::qWait(300)) {
            const QString names = accessibleNames(desktop, processId).join('\n');
            if (QRegularExpressionMatch match = QRegularExpression(pattern).match(names); match.hasMatch())
                return match;
        }
        throw Error("Never shown: " + pattern);
    }

    QRegularExpressionMatch waitForText(const QString& pattern) const
    {
        return waitForText(m_processId, pattern);
    }

    void startOn(TestDesktop::Window window) const
    {
        // From the editor, past three options, the address and its button, and the overlay's switch.
        desktop.activate(mainWindow);
        desktop.xdotool({"key", "--repeat", "7", "Tab"});
        desktop.press("space");
        waitForText("Click the window with the page");
        desktop.activate(window);
    }

    /// What the main window counts in the document that it has selected.
    int countedMatches() const { return waitForText("words · (\\d+) matches").captured(1).toInt(); }

    QString capturedFile() const
    {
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

} // namespace

TEST_F(ScrollCaptureRoads, ABrowsersPageGoesToPageCapture)
{
    const LoopbackServer server(
        {{"/", {"<title>Banks</title>An otter<p style='margin-top: 3000px'>Another otter"}}});
    const TestDesktop::Window firefox = openFirefox(desktop, "Banks", {server.url()});
    // A browser that is still starting tells no address yet.
    waitForText(desktop.xdotool({"getwindowpid", QString::number(firefox)}).toLongLong(), "Another otter");

    startOn(firefox);
    EXPECT_EQ(countedMatches(), 2);
    EXPECT_TRUE(capturedFile().contains("/Banks 20"));
}

TEST_F(ScrollCaptureRoads, AnEditorHandsOverItsWholeText)
{
    const QByteArray text = (ProseWindow::prose(5) + "otter\n").toUtf8().repeated(500);
    startOn(
        desktop.open("long.txt", "mousepad", {"--disable-server", desktop.home().write("long.txt", text)}));
    EXPECT_EQ(countedMatches(), 500);
    EXPECT_TRUE(contentsOf(capturedFile()).contains(text));
    EXPECT_TRUE(eventually([&] { return desktop.activeWindow() == mainWindow; }));
}

TEST_F(ScrollCaptureRoads, ATerminalIsScrolledAndStitched)
{
    constexpr int lineCount = 300;
    constexpr int wordsPerLine = 4;
    constexpr int linesInView = 48;
    QRandomGenerator random(1);
    QString text;
    for (int line = 0; line < lineCount; ++line) {
        for (int word = 0; word < wordsPerLine; ++word)
            text += words[random.bounded(words.size())] + ' ';
        text += QString::number(line) + '\n';
    }
    const TestDesktop::Window terminal
        = desktop.open("scrollback", "xterm",
                       {"-T", "scrollback", "-fa", "DejaVu Sans Mono", "-fs", "12", "-geometry",
                        QString("60x%1+300+40").arg(linesInView), "-b", "0", "-sl", "1000", "-e", "cat",
                        desktop.home().write("lines", text.toUtf8()), "-"});
    desktop.turnWheel(desktop.geometry(terminal).center(), TestDesktop::Wheel::up, 25);

    startOn(terminal);
    // Quorvel's own window must neither get the wheel nor end the capture when it covers the terminal.
    waitForText("leave the mouse until");
    desktop.activate(mainWindow);
    waitForText("Stop Here");
    desktop.activate(terminal);

    const int matches = countedMatches();
    EXPECT_GE(matches, 0.98 * lineCount * wordsPerLine);
    EXPECT_LE(matches, lineCount * wordsPerLine);

    // Every line once, and the empty one that holds the cursor, at half a point to the pixel.
    const PdfDocument pdf = PdfDocument::fromFile(capturedFile());
    double height = 0;
    for (int page = 0; page < pdf.pageCount(); ++page)
        height += pdf.geometry(page).shownSize().height();
    const int lineHeight = desktop.geometry(terminal).height() / linesInView;
    EXPECT_EQ(2 * height, (lineCount + 1) * lineHeight);
}

} // namespace quorvel::test
