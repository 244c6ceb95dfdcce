#pragma once

#include <QObject>
#include <QUrl>

namespace quorvel::test {

/// While it lives, files and links are noted here instead of being opened in other applications.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    OpenedUrls();
    ~OpenedUrls() override;

    QList<QUrl> urls;

private:
    Q_INVOKABLE void note(const QUrl& url) { urls.append(url); }
};

} // namespace quorvel::test
