/*
 * Frames messages on a stream socket, where one call may move fewer bytes than it was asked to. A
 * message leaves as one sendmsg() that carries the header and the open files, then plain writes
 * for what is left of the header and for the payload. Reading mirrors that, and checks the header
 * before making room for the payload. Nothing is kept between calls, so a socket needs one sender
 * and one reader at a time, or the bytes of two messages would mix. After a failed read the place
 * in the stream is lost.
 */
#include "workers/Wire.h"

#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace quorvel::Wire {
namespace {

bool isKnown(quint8 kind)
{
    // Relies on the kinds being numbered without gaps: a new one must lie between these two, or
    // its messages are refused.
    return kind >= quint8(Kind::job) && kind <= quint8(Kind::failed);
}

bool sendAll(int socket, const char* data, qsizetype length)
{
    while (length > 0) {
        // With MSG_NOSIGNAL, a closed other end gives an error here instead of a SIGPIPE that
        // could end the process.
        const ssize_t sent = ::send(socket, data, size_t(length), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        length -= sent;
    }
    return true;
}

bool receiveAll(int socket, char* data, qsizetype length)
{
    while (length > 0) {
        const ssize_t received = ::recv(socket, data, size_t(length), 0);
        if (received < 0 && errno == EINTR)
            continue;
        // Zero means that the other end closed. An empty payload never gets here, as the loop is
        // skipped for a length of 0.
        if (received <= 0)
            return false;
        data += received;
        length -= received;
    }
    return true;
}

} // namespace

QByteArray header(const Header& header)
{
    // The zero fill also sets bytes 5 to 7, which parseHeader() requires to be zero.
    QByteArray bytes(headerBytes, '\0');
    // A payload of 300 bytes, 0x012C, is written as 2C 01 00 00.
    qToLittleEndian(quint32(header.payloadBytes), bytes.data());
    bytes[4] = char(header.kind);
    qToLittleEndian(header.job, bytes.data() + 8);
    return bytes;
}

std::optional<Header> parseHeader(QByteArrayView bytes)
{
    // Read as unsigned and then widened, so the length is never negative. The reads reach offset
    // 15, so the caller must pass headerBytes bytes.
    const qint64 length = qFromLittleEndian<quint32>(bytes.data());
    if (!isKnown(quint8(bytes[4])) || length > maxPayloadBytes || bytes[5] || bytes[6] || bytes[7])
        return std::nullopt;
    return Header{Kind(quint8(bytes[4])), length, qFromLittleEndian<quint64>(bytes.data() + 8)};
}

bool send(int socket, Kind kind, quint64 job, QByteArrayView payload, const QList<int>& descriptors)
{
    const QByteArray head = header({kind, payload.size(), job});
    iovec part{const_cast<char*>(head.constData()), size_t(head.size())};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * maxDescriptors)] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    if (!descriptors.isEmpty()) {
        const auto count = std::min<qsizetype>(descriptors.size(), maxDescriptors);
        message.msg_control = control;
        message.msg_controllen = CMSG_SPACE(sizeof(int) * count);
        cmsghdr* const attached = CMSG_FIRSTHDR(&message);
        attached->cmsg_level = SOL_SOCKET;
        attached->cmsg_type = SCM_RIGHTS;
        attached->cmsg_len = CMSG_LEN(sizeof(int) * count);
        std::memcpy(CMSG_DATA(attached), descriptors.constData(), sizeof(int) * count);
    }
    ssize_t sent = 0;
    do
        sent = sendmsg(socket, &message, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    // Once any byte has been accepted the files have gone with it, so the rest follows without
    // them: after 10 of 16 bytes, the last 6 and then the payload.
    if (sent <= 0)
        return false;
    return sendAll(socket, head.constData() + sent, head.size() - sent)
        && sendAll(socket, payload.data(), payload.size());
}

std::optional<Message> receive(int socket)
{
    QByteArray head(headerBytes, '\0');
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * maxDescriptors)] = {};
    iovec part{head.data(), size_t(head.size())};
    msghdr incoming{};
    incoming.msg_iov = &part;
    incoming.msg_iovlen = 1;
    incoming.msg_control = control;
    incoming.msg_controllen = sizeof control;
    ssize_t received = 0;
    // The flag closes received files on exec, so that no program started meanwhile by another
    // thread inherits them.
    do
        received = recvmsg(socket, &incoming, MSG_CMSG_CLOEXEC);
    while (received < 0 && errno == EINTR);

    Message message;
    for (cmsghdr* attached = CMSG_FIRSTHDR(&incoming); attached;
         attached = CMSG_NXTHDR(&incoming, attached)) {
        if (attached->cmsg_level != SOL_SOCKET || attached->cmsg_type != SCM_RIGHTS)
            continue;
        // The recorded length includes the control header: two files leave 8 bytes after it, which
        // makes a count of 2.
        const auto count = qsizetype((attached->cmsg_len - CMSG_LEN(0)) / sizeof(int));
        message.descriptors.resize(message.descriptors.size() + count);
        std::memcpy(message.descriptors.data() + message.descriptors.size() - count, CMSG_DATA(attached),
                    sizeof(int) * count);
    }
    // Received files are already open in this process, so each failure from here on must close
    // them.
    const auto fail = [&message]() -> std::optional<Message> {
        closeAll(message.descriptors);
        return std::nullopt;
    };
    if (received <= 0 || !receiveAll(socket, head.data() + received, head.size() - received))
        return fail();
    // Parsed before the payload is resized, so that a bad length cannot ask for more than
    // maxPayloadBytes.
    const auto parsed = parseHeader(head);
    if (!parsed)
        return fail();
    message.kind = parsed->kind;
    message.job = parsed->job;
    message.payload.resize(parsed->payloadBytes);
    if (!receiveAll(socket, message.payload.data(), message.payload.size()))
        return fail();
    return message;
}

void closeAll(const QList<int>& descriptors)
{
    // The list keeps its numbers, which must not be closed again: the system may have given them
    // to other files.
    for (const int descriptor : descriptors)
        close(descriptor);
}

} // namespace quorvel::Wire
