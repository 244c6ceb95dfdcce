#include "capture/WebAddress.h"

#include "support/Testing.h"

namespace quorvel {
namespace {

TEST(WebAddress, AcceptsOnlyHttpAndHttpsWithAHost)
{
    const struct {
        QString text;
        QString asGiven;
        QString asTyped;
    } cases[] = {
        {" HTTP://example.com/A?b=1 \n", "http://example.com/A?b=1", "http://example.com/A?b=1"},
        {" example.com/path", "", "https://example.com/path"},
        {"localhost:8080", "", "https://localhost:8080"},
        {"", "", ""},
        {"https://", "", ""},
        {"two words", "", ""},
        {"ftp://example.com", "", ""},
        {"file:///etc/passwd", "", ""},
        {"about:blank", "", ""},
        {"mailto:ann@example.com", "", ""},
        {"example.com?next=https://example.org", "", ""},
    };
    for (const auto& [text, asGiven, asTyped] : cases) {
        EXPECT_EQ(webURL(text).value_or(QUrl()).toString(), asGiven) << qPrintable(text);
        EXPECT_EQ(typedWebURL(text).value_or(QUrl()).toString(), asTyped) << qPrintable(text);
    }
}

} // namespace
} // namespace quorvel
