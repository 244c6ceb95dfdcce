/*
 * Tests the appearance button against the stored setting, the scheme in effect and the menu's
 * ticks. Each test starts from a dark palette and an empty settings file, so following the system
 * means dark.
 */
#include "theme/Appearance.h"

#include "platform/settings/Settings.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"
#include "support/Widgets.h"
#include "theme/Brand.h"
#include "theme/Theme.h"

#include <QApplication>
#include <QMenu>
#include <QtTest/QTest>

namespace quorvel::test {
namespace {

class Appearance : public testing::Test {
protected:
    /// On a desktop that is dark by its palette.
    Appearance()
    {
        QApplication::setPalette(QPalette(Qt::black));
        installTheme(settings);
        // Built only now, since the theme has to be installed first.
        button.emplace(settings);
        button->show();
    }

    QString stored() const { return settings.value<QString>("Appearance").value_or("nothing"); }

    QStringList holdAndChoose(const QString& item)
    {
        // The press is not followed by a release, which is what makes it a hold instead of a
        // click.
        return chooseInMenu(item, [&] { QTest::mousePress(&*button, Qt::LeftButton); });
    }

    const TemporaryFolder folder;
    Settings settings{folder.path("settings.json")};
    std::optional<AppearanceMenu> button;
};

TEST_F(Appearance, AClickLeavesTheSchemeInEffectAndHoldingLeadsBackToTheSystem)
{
    EXPECT_TRUE(Brand::isDark());
    EXPECT_EQ(stored(), "nothing");
    EXPECT_EQ(button->toolTip(), "Switch to Light mode (hold for more)");

    QTest::mouseClick(&*button, Qt::LeftButton);
    EXPECT_EQ(stored(), "light");
    // The tool tip may change later than the setting, so it is waited for.
    EXPECT_TRUE(eventually([&] { return button->toolTip() == "Switch to Dark mode (hold for more)"; }));
    EXPECT_EQ(button->menu()->grab().toImage().pixelColor(20, 2), Qt::white);

    EXPECT_EQ(holdAndChoose("Match System"), QStringList({"Match System", "✓ Light", "Dark"}));
    EXPECT_EQ(stored(), "system");
    EXPECT_TRUE(Brand::isDark());
}

TEST_F(Appearance, AnUnknownStoredTextFollowsTheSystemAndTicksNothing)
{
    // The value the button stores is "light"; the capital makes this one unknown.
    settings.set("Appearance", QString("Light"));
    EXPECT_TRUE(Brand::isDark());

    // The Down key opens the menu without a hold.
    EXPECT_EQ(chooseInMenu("Light", [&] { QTest::keyClick(&*button, Qt::Key_Down); }),
              QStringList({"Match System", "Light", "Dark"}));
    EXPECT_FALSE(Brand::isDark());
}

} // namespace
} // namespace quorvel::test
