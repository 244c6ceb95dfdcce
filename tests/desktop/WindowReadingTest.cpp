// Reading real applications over the accessibility bus.

#include "capture/PageCapture.h"
#include "capture/WindowText.h"
#include "model/ScanModel.h"
#include "platform/desktop/x11/X11Screen.h"
#include "platform/settings/Settings.h"
#include "support/Firefox.h"
#include "support/LoopbackServer.h"
#include "support/QuickTiming.h"
#include "support/ScriptedDialogs.h"
#include "support/Testing.h"

namespace quorvel::test {
namespace {

// Points this process at the test desktop's session bus for the length of a test, so that reading
// windows from here finds the applications there.
class WindowReading : public testing::Test {
protected:
    WindowReading() { qputenv("DBUS_SESSION_BUS_ADDRESS", desktop.sessionBusAddress().toUtf8()); }
    ~WindowReading() override { qputenv("DBUS_SESSION_BUS_ADDRESS", m_formerBus); }

    /// The front window's text, as soon as it holds `expected`.
    QString textHolding(const QString& expected)
    {
        QString text;
        // Window and text are looked up afresh on each try, since an application may still be
        // starting. When time runs out the last text is returned all the same, and the caller's
        // checks go on with it.
        EXPECT_TRUE(eventually([&] {
            const TrackedWindow front = screen.frontWindow().value_or(TrackedWindow());
            const auto window = WindowText::frontWindow(front.processId, front.title);
            text = window ? WindowText::text(window, 60000) : QString();
            return text.contains(expected);
        })) << qPrintable(text);
        return text;
    }

    TestDesktop desktop;
    X11Screen screen{desktop.display()};

private:
    // Read while the members are built, before the constructor's body overwrites the variable.
    QByteArray m_formerBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
};

TEST_F(WindowReading, ReadsTheWholeOfAnEditorsSelectedTab)
{
    QByteArray lines;
    for (int line = 0; line < 3000; ++line)
        lines += "Zeile Nº " + QByteArray::number(line) + '\n';
    // Both files open as tabs of one window, with the long one last and thus selected.
    desktop.open("long.txt", "mousepad",
                 {"--opening-mode=tab", desktop.home().write("behind.txt", "unseen"),
                  desktop.home().write("long.txt", lines)});

    // Waits for all 3000 lines in one piece, so a text cut short or out of order does not pass.
    const QString text = textHolding(QString::fromUtf8(lines));
    EXPECT_EQ(text.count("Zeile"), 3000);
    EXPECT_FALSE(text.contains("unseen"));
    EXPECT_FALSE(text.contains("Search"));
}

TEST_F(WindowReading, AnEmptyAddressTakesThePageThatFirefoxShows)
{
    // The term "otter" occurs as "Otters" in the heading, "otter" in the link and "Otter" in the
    // list. The total of 2 expected below takes the link and the list item, whatever their case,
    // and not the longer word.
    const LoopbackServer server({
        {"/shown",
         {"<title>Shown</title><h1>Otters</h1><p>An <a href=/>otter</a> swam.<ul><li>Otter</ul>"
          "<input type=password value=hunter2><input value=typed>"}},
        {"/behind", {"<title>Behind</title>unseen"}},
    });
    CoreEngine engine;
    Settings settings(desktop.home().path("settings"));
    ScriptedDialogs dialogs;
    ScanModel model(engine, settings, dialogs);
    model.setTermsText("otter");
    PageCapture capture(model, screen, dialogs, quickTiming());

    openFirefox(desktop, "Shown", {server.url("/shown"), server.url("/behind")});
    // An empty address stands for the browser seen last, so the capture must have noticed Firefox
    // before it is asked.
    ASSERT_TRUE(eventually([&] { return capture.lastAppName().contains("Firefox"); }));
    // On a loaded machine Firefox may take so long to join the bus that the dialog comes first.
    ASSERT_TRUE(eventually([&] {
        // While Firefox cannot be read yet, the capture does not become busy, and the next try
        // asks again.
        capture.captureAddress("");
        return capture.busy();
    }));

    ASSERT_TRUE(eventually([&] { return !capture.busy(); }));
    ASSERT_TRUE(model.selectedFile());
    EXPECT_TRUE(model.selectedFile()->name().startsWith("Shown "));
    EXPECT_EQ(model.selectedFile()->total(), 2);

    // The link is a piece of its own and splits its sentence over three lines.
    const QString text = textHolding("Otters\nAn \notter\n swam.");
    // The password field lies between the list item and the second input, so "typed" directly
    // after "Otter" shows that the password was left out.
    EXPECT_TRUE(text.contains("Otter\ntyped")) << qPrintable(text);
    EXPECT_FALSE(text.contains("unseen"));
}

} // namespace
} // namespace quorvel::test
