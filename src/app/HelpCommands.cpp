/*
 * Fills a menu with links that open through the workspace when chosen. The addresses are joined at
 * compile time from the host and support address that the build defines.
 */
#include "app/HelpCommands.h"

#include "platform/desktop/Workspace.h"

#include <QMenu>

namespace quorvel {
namespace {

namespace HelpLinks {

struct Guide {
    const char* title;
    const char* link;
};

// A macro, because only string literals join by standing side by side. With it, `support` becomes
// one literal of scheme, host and "/support/".
#define WEB_SITE "https://" QUORVEL_WEB_HOST

constexpr auto home = WEB_SITE "/";
constexpr auto support = WEB_SITE "/support/";
constexpr auto privacy = WEB_SITE "/privacy/";
constexpr auto supportEmail = "mailto:" QUORVEL_SUPPORT_ADDRESS;
constexpr Guide guides[] = {
    {"Highlight Multiple Words in a PDF", WEB_SITE "/highlight-multiple-words-in-pdf/"},
    {"Search Many PDFs for Keywords", WEB_SITE "/search-multiple-pdfs-for-keywords/"},
    {"Scan Résumés for Keywords", WEB_SITE "/resume-keyword-scanner/"},
    {"Highlight Keywords in Word Documents", WEB_SITE "/highlight-keywords-in-word-documents/"},
    {"Multiple Word Search on Mac", WEB_SITE "/multiple-word-search-mac/"},
};

} // namespace HelpLinks

QAction* addLink(QMenu& menu, const QString& title, const char* link)
{
    // The action keeps only the pointer, so the link must outlive the menu, as a string literal
    // does.
    return menu.addAction(title, [link] { Workspace::open(QUrl(link)); });
}

} // namespace

void addHelpCommands(QMenu& menu)
{
    addLink(menu, "Quorvel Help", HelpLinks::support)
        ->setShortcuts({Qt::CTRL | Qt::Key_Question, Qt::Key_F1});
    QMenu* guides = menu.addMenu("Guides");
    // The bindings refer to the static table, and addLink copies the link pointer, so nothing
    // depends on the loop variable later.
    for (const auto& [title, link] : HelpLinks::guides)
        addLink(*guides, title, link);
    menu.addSeparator();
    addLink(menu, "Contact Support…", HelpLinks::supportEmail);
    addLink(menu, "Quorvel Website", HelpLinks::home);
    addLink(menu, "Privacy Policy", HelpLinks::privacy);
}

} // namespace quorvel
