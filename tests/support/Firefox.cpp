/*
 * Starts Firefox on a test desktop with a profile that silences its greetings. Whatever isn't
 * loopback is sent to a dead proxy with direct connections ruled out, so an outside page fails to
 * load instead of reaching the network.
 */
#include "support/Firefox.h"

namespace quorvel::test {
namespace {

// Loopback is exempt from the proxy, at which nobody listens.
constexpr auto preferences = R"(
user_pref("network.proxy.type", 1);
user_pref("network.proxy.socks", "127.0.0.1");
user_pref("network.proxy.socks_port", 1);
user_pref("network.proxy.failover_direct", false);
user_pref("network.proxy.allow_bypass", false);
user_pref("network.dns.disabled", true);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.preonboarding.enabled", false);
user_pref("browser.newtab.preload", false);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("termsofuse.bypassNotification", true);
user_pref("dom.ipc.processPrelaunch.enabled", false);
)";

} // namespace

TestDesktop::Window openFirefox(TestDesktop& desktop, const QString& title, const QList<QUrl>& tabs)
{
    // Firefox reads user.js only as it starts, so the file has to be there before open().
    desktop.home().write("firefox/user.js", preferences);
    // Without --no-remote the tabs could end up in a Firefox that is already running, under
    // another profile.
    const QStringList options{"--no-remote", "--profile", desktop.home().path("firefox")};
    return desktop.open(title, "firefox-esr", options + QUrl::toStringList(tabs));
}

} // namespace quorvel::test
