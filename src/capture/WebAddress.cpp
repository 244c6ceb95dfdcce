#include "capture/WebAddress.h"

namespace quorvel {

std::optional<QUrl> webURL(const QString& text)
{
    const QUrl url(text.trimmed());
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QUrl> typedWebURL(const QString& text)
{
    const QString typed = text.trimmed();
    // Behind "https://", a mail address would pass for a user, a password and a host.
    const bool hasScheme = typed.contains("://") || typed.startsWith("mailto:", Qt::CaseInsensitive);
    return webURL(hasScheme ? typed : "https://" + typed);
}

} // namespace quorvel
