#pragma once

#include <QByteArray>
#include <QList>

#include <chrono>
#include <optional>

/// Messages between Quorvel and its reading processes, over a stream socket. Each is a header of sixteen
/// bytes (the payload's length, little-endian, the kind, three zero bytes and the number of the job it
/// belongs to) and the payload; open files ride on the header.
namespace quorvel::Wire {

enum class Kind : quint8 {
    job = 1,  ///< to a reader: what to do, with the documents it needs
    stop,     ///< to a reader: give up the job under way
    progress, ///< from a reader: a line to show, which also counts as progress
    alive,    ///< from a reader: a page read, recognised or drawn
    done,     ///< from a reader: the job's outcome
    failed,   ///< from a reader: why the job failed
};

enum class Job : quint8 { extract = 1, copy, openPages, drawPage, printSheets, selfTest };

inline constexpr qsizetype headerBytes = 16;
inline constexpr int maxDescriptors = 4;
/// Enough for the largest text a document may hold, as UTF-8 inside its message.
inline constexpr qint64 maxPayloadBytes = (qint64{3} << 30) / 2;
/// The most that a reader's message of each kind but the outcome may hold.
inline constexpr qint64 maxProgressBytes = 4096;
inline constexpr qint64 maxFailureBytes = 4096;

struct Header {
    Kind kind = Kind::done;
    qint64 payloadBytes = 0;
    quint64 job = 0;
};

struct Message {
    Kind kind = Kind::done;
    quint64 job = 0;
    QByteArray payload;
    QList<int> descriptors; ///< owned by whoever holds the message
};

QByteArray header(const Header& header);
/// Absent when the kind is unknown, the length too large or the padding not zero.
std::optional<Header> parseHeader(QByteArrayView header);

/// Writes the whole message to a blocking socket. False when the other end has gone.
bool send(int socket, Kind kind, quint64 job, QByteArrayView payload, const QList<int>& descriptors = {});
/// Reads one whole message from a blocking socket; absent when the other end has gone or broke the format.
std::optional<Message> receive(int socket);

/// Closes them all.
void closeAll(const QList<int>& descriptors);

} // namespace quorvel::Wire
