#include "capture/BrowserAddress.h"

#include "capture/CaptureLog.h"
#include "capture/WindowText.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <thread>

namespace quorvel {
namespace {

// A browser describes its tabs only a moment after it is first asked.
constexpr std::chrono::seconds timeToDescribeTabs(3);
constexpr std::chrono::milliseconds pollInterval(100);

bool isBrowser(const QString& windowClass)
{
    // With any ending that names an edition, as in "firefox-esr" or "Google-chrome-beta".
    static const QRegularExpression families("^((org\\.mozilla\\.)?firefox|(org\\.gnome\\.)?epiphany|"
                                             "chromium|google-chrome|microsoft-edge|brave|vivaldi|opera)"
                                             "($|[-_ ])",
                                             QRegularExpression::CaseInsensitiveOption);
    return families.match(windowClass).hasMatch();
}

} // namespace

std::optional<QUrl> browserURL(const TrackedWindow& window)
{
    if (!isBrowser(window.windowClass))
        return std::nullopt;

    for (const QDeadlineTimer patience(timeToDescribeTabs); !patience.hasExpired();) {
        const AccessibleElement::Pointer front = WindowText::frontWindow(window.processId, window.title);
        if (!front)
            break;
        if (std::optional<QUrl> url = WindowText::pageURL(front))
            return url;
        std::this_thread::sleep_for(pollInterval);
    }
    qCInfo(captureLog) << window.windowClass << "told no web address";
    return std::nullopt;
}

} // namespace quorvel
