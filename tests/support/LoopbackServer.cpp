/*
 * Serves prepared HTTP responses on a loopback port. The constructor binds and listens before it
 * starts the accepting thread, so url() can be used at once. That thread gives each connection a
 * thread of its own, which reads one request and looks its path up in the responses. The
 * destructor shuts the listener down to end the accepting loop, whose thread then ends and joins
 * the connections.
 */
#include "support/LoopbackServer.h"

#include "platform/Error.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <vector>

namespace quorvel::test {

LoopbackServer::LoopbackServer(QHash<QByteArray, HttpResponse> responses)
    : m_responses(std::move(responses))
    , m_listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* genericAddress = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // The port in the address is still 0, so the kernel picks a free one, which getsockname()
    // writes back into the same address.
    if (bind(m_listener, genericAddress, size) != 0 || listen(m_listener, SOMAXCONN) != 0
        || getsockname(m_listener, genericAddress, &size) != 0)
        throw Error("Cannot listen on loopback: " + qt_error_string(errno));
    m_port = ntohs(address.sin_port);
    m_thread = std::thread(&LoopbackServer::acceptConnections, this);
}

LoopbackServer::~LoopbackServer()
{
    // Wakes the thread blocked in accept4(). The descriptor is closed only after the join, so its
    // number cannot be reused while the thread may still use it.
    shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    close(m_listener);
}

QUrl LoopbackServer::url(const QString& path) const
{
    return {"http://127.0.0.1:" + QString::number(m_port) + path};
}

void LoopbackServer::acceptConnections() const
{
    // Browsers open connections ahead of need and leave them silent, so each gets a thread.
    std::vector<std::pair<int, std::thread>> clients;
    for (int connection = 0; (connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
        clients.emplace_back(connection, std::thread(&LoopbackServer::answer, this, connection));

    for (auto& [connection, thread] : clients) {
        // Ends a recv() that still waits on a silent connection; without it the join could block
        // forever.
        shutdown(connection, SHUT_RDWR);
        thread.join();
        close(connection);
    }
}

void LoopbackServer::answer(int connection) const
{
    QByteArray request;
    while (!request.contains("\r\n\r\n")) {
        std::array<char, 4096> buffer;
        const ssize_t received = recv(connection, buffer.data(), buffer.size(), 0);
        if (received <= 0)
            return;
        request.append(buffer.data(), received);
    }

    // "GET /a HTTP/1.1" splits at its spaces, so value(1) is "/a".
    const HttpResponse response = m_responses.value(request.split(' ').value(1), {.status = "404 Not Found"});
    // The connection stays open, so the client goes on waiting until the server is destroyed.
    if (response.status.isEmpty())
        return;
    const QByteArrayList head
        = QByteArrayList{"HTTP/1.1 " + response.status, "Connection: close"} + response.headers;
    const QByteArray message = head.join("\r\n") + "\r\n\r\n" + response.body;
    send(connection, message.constData(), message.size(), MSG_NOSIGNAL);
    shutdown(connection, SHUT_WR);
}

} // namespace quorvel::test
