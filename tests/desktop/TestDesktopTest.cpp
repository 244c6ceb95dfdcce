/*
 * Checks the test desktop itself: a terminal on it gets placed, typed into and photographed, and a
 * process left behind by a started program must be gone once the desktop is destroyed.
 */
#include "support/TestDesktop.h"
#include "support/Testing.h"

#include <QFile>

namespace quorvel::test {
namespace {

TEST(TestDesktop, ShowsAndDrivesAProgramAndEndsItsDescendants)
{
    QString descendant;
    {
        TestDesktop desktop({.tray = true});
        const auto window
            = desktop.open("typist", "xterm", {"-T", "typist", "-bg", "#336699", "-e", "cat >typed"});
        desktop.place(window, {300, 200}, {500, 300});
        desktop.type("hello\n");

        const QString typed = desktop.home().path("typed");
        EXPECT_TRUE(eventually([&] { return QFile::exists(typed) && contentsOf(typed) == "hello\n"; }));
        EXPECT_TRUE(eventually([&] {
            return desktop.screenshot().pixelColor(desktop.geometry(window).center()) == QColor("#336699");
        }));

        // The shell ignores TERM, and the sleep inherits that. The shell itself ends after the
        // echo, so the sleep has lost its parent by the time the desktop goes.
        QProcess& parent = desktop.start("sh", {"-c", "trap '' TERM; sleep 600 & echo $!"});
        ASSERT_TRUE(parent.waitForReadyRead());
        descendant = parent.readLine().trimmed();
    }
    // An ended process that nobody has reaped yet keeps its directory in /proc, but its exe link
    // no longer leads anywhere.
    EXPECT_TRUE(eventually([&] { return !QFile::exists("/proc/" + descendant + "/exe"); }));
}

} // namespace
} // namespace quorvel::test
