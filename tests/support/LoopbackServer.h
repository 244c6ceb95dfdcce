#pragma once

#include <QByteArray>
#include <QHash>
#include <QUrl>

#include <thread>

namespace quorvel::test {

struct HttpResponse {
    QByteArray body = {};
    QByteArrayList headers = {"Content-Type: text/html; charset=utf-8"};
    /// Empty for a request that is never answered.
    QByteArray status = "200 OK";
};

/// A web server on this machine. It has a thread of its own, so it answers while the test waits.
class LoopbackServer {
public:
    /// The responses by path, as in "/".
    explicit LoopbackServer(QHash<QByteArray, HttpResponse> responses);
    ~LoopbackServer();

    QUrl url(const QString& path = "/") const;

private:
    void acceptConnections() const;
    void answer(int connection) const;

    QHash<QByteArray, HttpResponse> m_responses;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

} // namespace quorvel::test
