/*
 * Checks the card that counts a web page: its button's tooltip names the page that would be
 * counted, and its address field gives way to progress while a page loads. The page comes from a
 * local server, so no network is needed.
 */
#include "WindowTest.h"

#include "support/LoopbackServer.h"

#include <QLineEdit>

namespace quorvel::test {
namespace {

using WebPageCardTest = WindowTest;

TEST_F(WebPageCardTest, TellsWhichPageItWouldCount)
{
    EXPECT_EQ(control("Count").toolTip(), "Count the page open in your browser");
    parts->screen.activate({1, "Firefox", {}, 0, "firefox-esr", "A page"});
    EXPECT_EQ(control("Count").toolTip(), "Count the page open in Firefox");
    // Even an unfinished address takes precedence over the browser's page; clicking then only
    // beeps.
    QTest::keyClicks(&control("Web address"), "https://");
    EXPECT_EQ(control("Count").toolTip(), "Count every word on this page");

    click("Count");
    EXPECT_EQ(dialogs.beeps, 1);
}

TEST_F(WebPageCardTest, ShowsProgressAndThenOffersTheSameAddressAgain)
{
    const LoopbackServer server({{"/", {"A page with some words on it."}}});
    auto& address = dynamic_cast<QLineEdit&>(control("Web address"));
    address.setFocus();
    address.setText(server.url().toString());
    press(Qt::Key_Return);

    EXPECT_FALSE(address.isEnabled());
    EXPECT_FALSE(shows("Count"));
    EXPECT_TRUE(shows("Loading 127.0.0.1…"));
    EXPECT_TRUE(shows("0%"));

    // The button's return marks the end of loading, so the checks below must wait for it.
    ASSERT_TRUE(eventually([this] { return shows("Count"); }));
    EXPECT_TRUE(address.hasFocus());
    EXPECT_EQ(address.text(), server.url().toString());
    EXPECT_FALSE(shows("0%"));
    EXPECT_EQ(model->files().size(), 1);
}

} // namespace
} // namespace quorvel::test
