// The installed program, worked from outside as its user would.

#include "platform/InstalledTree.h"
#include "platform/pdf/PdfDocument.h"
#include "support/AccessibleNames.h"
#include "support/TestDesktop.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>

namespace quorvel::test {
namespace {

// Drives the installed program through its windows and keys: install puts a fresh tree in place,
// start runs it and remembers its process, shows reads that process's accessible names, and press
// sends keys to a window found by its title. The program runs on its own time, so the helpers poll
// for a result instead of expecting it at once.
class Application : public testing::Test {
protected:
    /// Gives the path of the installed program.
    QString install(const QString& prefix) const
    {
        desktop.run("cmake",
                    {"--install", QCoreApplication::applicationDirPath() + "/..", "--prefix", prefix});
        return prefix + "/bin/quorvel";
    }

    // What shows() reads is the process started last through here. The variable makes Qt offer its
    // accessibility tree even when no screen reader is running.
    QProcess& start(const QString& path, const QStringList& arguments = {})
    {
        QProcess& process = desktop.start(path, arguments, {{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}});
        m_processId = process.processId();
        return process;
    }

    testing::AssertionResult shows(const QString& text) const
    {
        // Outlives the polling, so that a failure prints the names found at the last try.
        QString names;
        const bool found = eventually([&] {
            names = accessibleNames(desktop, m_processId).join('\n');
            return names.contains(text);
        });
        return testing::AssertionResult(found) << names.toStdString();
    }

    /// Presses keys in the window with this title.
    void press(const QString& title, const QString& keys) const
    {
        desktop.activate(desktop.waitForWindow(title));
        desktop.press(keys);
    }

    /// Takes the save panel's suggestion, which should be `name`.
    QByteArray saveAs(const QString& keys, const QString& name) const
    {
        const QString path = home.path(name);
        press("My Words", keys);
        press("Save", "Return");
        EXPECT_TRUE(eventually([&] { return QFile::exists(path); }));
        return contentsOf(path);
    }

    // Quiet means nothing on standard error and a normal end with code 0; a process ended by a
    // signal does not qualify.
    static bool endsQuietly(QProcess& process)
    {
        EXPECT_TRUE(eventually([&] { return process.state() == QProcess::NotRunning; }));
        EXPECT_EQ(process.readAllStandardError(), "");
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    TestDesktop desktop{{.tray = true}};
    // Must stay below desktop, from which it is initialised.
    const TemporaryFolder& home = desktop.home();

private:
    qint64 m_processId = 0;
};

} // namespace

TEST_F(Application, CountsExportsReopensAndRestores)
{
    const QString program = install(home.path("tree"));
    const QString entry = home.path("tree") + InstalledTree::entryFile();
    desktop.run("desktop-file-validate", {entry});
    // The program in full, which KWin needs to allow its screenshots.
    EXPECT_TRUE(QString(contentsOf(entry)).contains("\nExec=" + home.path("tree") + "/bin/quorvel %F\n"));
    // The word broken at the line end counts as "willow", so two otters and one willow make 3. In
    // the second file "willows" is another word, which leaves 1.
    home.write("papers/a.txt", "An otter met an Otter by the wil-\nlow tree, one fine morning.");
    home.write("papers/b.md", "No willows here, only an otter.");
    const QString latecomer = home.write("c.txt", "willow willow willow willow");

    QProcess& first = start(program, {home.path("papers")});
    press("My Words", "ctrl+0");
    desktop.type("otter, willow");
    ASSERT_TRUE(shows("a.txt, Text, 2 of 2 words, 3 matches"));
    ASSERT_TRUE(shows("b.md, Markdown, 1 of 2 words, 1 match"));

    const QByteArray folder = home.path("papers").toUtf8();
    EXPECT_EQ(saveAs("ctrl+e", "Quorvel results.csv"),
              "\uFEFFFile,Folder,Terms found,Total matches,Missing,otter,willow\r\n"
              "a.txt,"
                  + folder + ",2/2,3,,2,1\r\nb.md," + folder + ",1/2,1,willow,1,0\r\n");

    const TestDesktop::Window window = desktop.waitForWindow("My Words");
    const QString id = QString::number(window);
    const QRect frame(60, 70, 1100, 700);
    desktop.xdotool({"windowsize", id, "1100", "700", "windowmove", id, "60", "70"});
    // The click below aims at a spot within the frame, (560, 200) on the screen, so the window
    // must have its new size and place first.
    ASSERT_TRUE(eventually([&] { return desktop.geometry(window) == frame; }));
    desktop.click(frame.topLeft() + QPoint(500, 130));
    ASSERT_TRUE(shows("Print Highlighted"));
    const QByteArray copy = saveAs("ctrl+shift+e", "papers/a (highlighted).pdf");
    EXPECT_TRUE(PdfDocument::fromData(copy).pageText(0).text.startsWith("An otter met"));

    press("My Words", "ctrl+w");
    ASSERT_TRUE(eventually([&] { return desktop.findWindow("My Words") == 0; }));
    // Closing the window leaves the program running. This second launch hands its file over and
    // ends; it goes through desktop.start directly, so shows() keeps looking at the first process.
    EXPECT_TRUE(endsQuietly(desktop.start(program, {QUrl::fromLocalFile(latecomer).toString()})));
    ASSERT_TRUE(shows("c.txt, Text, 1 of 2 words, 4 matches"));
    EXPECT_EQ(desktop.geometry(desktop.waitForWindow("My Words")), frame);

    press("My Words", "ctrl+q");
    EXPECT_TRUE(endsQuietly(first));

    // Started without files, so the list, the words and the frame must come from what the last run
    // stored.
    QProcess& second = start(program);
    EXPECT_TRUE(shows("a.txt, Text, 2 of 2 words, 3 matches"));
    EXPECT_TRUE(shows("c.txt, Text, 1 of 2 words, 4 matches"));
    EXPECT_EQ(desktop.geometry(desktop.waitForWindow("My Words")), frame);

    // A logout keeps the last key stroke, and a crash does not block the next start.
    press("My Words", "ctrl+End");
    desktop.type(", morning");
    ASSERT_TRUE(shows("willow, morning"));
    // Sends SIGTERM, which the program has to answer by ending normally with code 0, with the word
    // just typed kept for the next start.
    second.terminate();
    EXPECT_TRUE(endsQuietly(second));
    // The first round checks what the logout kept, the second that a killed run, which had no
    // chance to clean up, does not stop the next one.
    for (int run = 0; run < 2; ++run) {
        QProcess& later = start(program);
        EXPECT_TRUE(shows("a.txt, Text, 3 of 3 words, 4 matches"));
        later.kill();
        later.waitForFinished();
    }
}

TEST_F(Application, SaysSoWhenTheScriptIsMissing)
{
    const QString program = install(home.path("tree"));
    ASSERT_TRUE(QFile::remove(home.path("tree/share/quorvel/quorvel-core.js")));

    // The failure is told in a window and not on standard error, and dismissing that window is a
    // normal end with code 0.
    QProcess& process = start(program);
    ASSERT_TRUE(shows("Engine missing"));
    EXPECT_TRUE(shows("Please reinstall Quorvel."));
    press("Quorvel", "Return");
    EXPECT_TRUE(endsQuietly(process));
}

TEST_F(Application, MovesOffADiskImageAndStartsTheCopy)
{
    // The folder is named like the mount point of a running AppImage, and the program is expected
    // to offer the move from there.
    const TemporaryFolder image("/tmp/.mount_XXXXXX");
    QProcess& original = start(install(image.path()));
    ASSERT_TRUE(shows("Copy Quorvel into your home folder?"));
    press("Quorvel", "Return");
    EXPECT_TRUE(endsQuietly(original));

    const QString window = QString::number(desktop.waitForWindow("My Words"));
    // The test did not start the copy itself, so it has no QProcess for it. The entry under /proc
    // gives the path of the running binary and vanishes when the process ends.
    const QString program = "/proc/" + desktop.xdotool({"getwindowpid", window}).trimmed() + "/exe";
    EXPECT_EQ(QFile::symLinkTarget(program), home.path(".local/opt/Quorvel/bin/quorvel"));
    desktop.run("desktop-file-validate", {home.path(".local") + InstalledTree::entryFile()});
    press("My Words", "ctrl+q");
    EXPECT_TRUE(eventually([&] { return !QFile::exists(program); }));
}

} // namespace quorvel::test
