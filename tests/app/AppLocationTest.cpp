/*
 * Checks when Quorvel offers to copy itself into the home folder, and what an accepted offer
 * leaves on disk. The fixture points HOME at a temporary folder, so that the copy, the Trash and
 * the desktop entry can be looked at there. Each test builds a tree, passes its program to
 * staysAfterOffer() with the buttons to press already set, then reads the recorded alerts and the
 * files.
 */
#include "app/AppLocation.h"

#include "platform/InstalledTree.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/settings/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QDir>

namespace quorvel::test {
namespace {

class MoveOffer : public testing::Test {
protected:
    MoveOffer()
    {
        qputenv("HOME", QFile::encodeName(home));
        QDir().mkpath(home + "/.local/share");
        instance.claim();
    }
    // HOME belongs to the whole process, so later tests would otherwise see a folder that is gone.
    ~MoveOffer() override { qputenv("HOME", m_formerHome); }

    /// A tree whose program ends at once.
    static QString makeBundle(const TemporaryFolder& prefix)
    {
        // The leading slash is dropped, as the path is taken within the prefix.
        prefix.write(InstalledTree::entryFile().mid(1), "[Desktop Entry]\nExec=quorvel %F\n");
        prefix.write("share/icons/hicolor/scalable/apps/quorvel.svg", "<svg/>");
        prefix.write("share/quorvel/quorvel-core.js", "");
        // Not part of the bundle: the copy is expected to leave it behind.
        prefix.write("share/holiday.jpg", "");
        prefix.write(QString(InstalledTree::readerFile).mid(1), "");
        QString program = prefix.write("bin/quorvel", "#!/bin/sh\nexit 127\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
        return program;
    }

    bool staysAfterOffer(const QString& program)
    {
        // Staying covers no offer, a refused one and a failed copy alike, so tests must look at
        // the alerts to tell them apart.
        return QCoro::waitFor(AppLocation::offerMoveIfNeeded(program, dialogs, settings, instance))
            == AppLocation::Outcome::staying;
    }

    const TemporaryFolder folder;
    // The same tree draws an offer here and none in the plain folder.
    const TemporaryFolder image{"/tmp/.mount_XXXXXX"};
    // The space and the dollar sign put the quoting of the desktop entry to the test. This must
    // stay below the folder, which is initialised first.
    const QString home = folder.path("a $home");
    const QString destination = home + "/.local/opt/Quorvel";
    ScriptedDialogs dialogs;
    Settings settings{folder.path("settings")};
    SingleInstance instance{folder.path("channel")};

private:
    // Read before the constructor's body replaces HOME, although it is declared last.
    QByteArray m_formerHome = qgetenv("HOME");
};

} // namespace

TEST_F(MoveOffer, IsMadeOnlyForAWholeBundleOnADiskImage)
{
    // Neither half is enough: a whole bundle outside the image, then a lone program on it.
    EXPECT_TRUE(staysAfterOffer(makeBundle(folder)));
    EXPECT_TRUE(staysAfterOffer(image.write("bare/bin/quorvel", "")));
    EXPECT_TRUE(dialogs.alerts.isEmpty());

    dialogs.buttonsToPress = {"Not Now"};
    EXPECT_TRUE(staysAfterOffer(makeBundle(image)));
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts[0].message, "Copy Quorvel into your home folder?");
    EXPECT_EQ(dialogs.alerts[0].buttons, QStringList({"Copy to Home Folder", "Not Now"}));
    EXPECT_TRUE(dialogs.alerts[0].informativeText.endsWith("can find it."));
    EXPECT_FALSE(QFile::exists(destination));
}

TEST_F(MoveOffer, TrashesTheOlderCopyAndStaysWhenTheNewOneDoesNotStart)
{
    folder.write("a $home/.local/opt/Quorvel/older", "");
    // The path as a desktop entry spells it, not as it is on disk. Within quotes a dollar sign
    // takes a backslash, and the backslash is itself doubled, so “a $home” becomes “a \\$home”.
    const QString program = folder.path(R"(a \\$home)") + "/.local/opt/Quorvel/bin/quorvel";
    const QString formerEntry = folder.write("a $home/.local/share/applications/quorvel.desktop",
                                             "[Desktop Entry]\nExec=\"" + program.toUtf8() + "\" %F\n");
    dialogs.buttonsToPress = {"Copy to Home Folder"};
    EXPECT_TRUE(staysAfterOffer(makeBundle(image)));

    ASSERT_EQ(dialogs.alerts.size(), 2);
    EXPECT_TRUE(dialogs.alerts[0].informativeText.endsWith(" The older copy there goes to the Trash."));
    // The copied script exits at once, which counts as a copy that didn't start.
    EXPECT_EQ(dialogs.alerts[1].message, "Couldn’t copy Quorvel");
    EXPECT_EQ(dialogs.alerts[1].informativeText,
              "The copy didn't start.\n\nInstead, copy the folders “bin”, “libexec” and “share” from “"
                  + image.path() + "” into “~/.local/opt/Quorvel”, then open “bin/quorvel” there.");
    EXPECT_TRUE(instance.isAnswering());

    EXPECT_TRUE(QFile::exists(home + "/.local/share/Trash/files/Quorvel/older"));
    // The new copy and its entry stay in place despite the failure, while the older copy's entry
    // goes.
    EXPECT_TRUE(QFileInfo(destination + "/bin/quorvel").isExecutable());
    EXPECT_FALSE(QFile::exists(destination + "/share/holiday.jpg"));
    EXPECT_TRUE(contentsOf(home + "/.local" + InstalledTree::entryFile())
                    .contains(R"(/a \\$home/.local/opt/Quorvel/bin/quorvel" %F)"));
    EXPECT_FALSE(QFile::exists(formerEntry));
}

} // namespace quorvel::test
