// quorvel-hostile-reader: stands in for quorvel-reader in tests, as a reader that a document has taken over
// would, and gives each job the one hostile answer that its first argument names:
//
//   honest            the answer a reader should give
//   huge-progress     a progress line said to be of a gigabyte, and then megabytes of it
//   progress-flood    progress lines without pause for SECONDS (the second argument; 2 by default), then
//                     the text "flood over"
//   extra-answers     the text "the true text", then three more answers that hold "forged lantern"
//   wrong-job         the answer, under another job's number
//   huge-text         a text said to be larger than a document's may be, and then megabytes of it
//   own-progress      progress lines in its own words, and one of ours, then the text "spoke"
//   own-words         a failure in its own words
//   byte-trickle      a progress line, one byte at a time
//   alive-trickle     "alive", now and then, for ever, to a job of any kind
//   huge-page-count   ninety million pages
//   oversized-picture a picture one pixel wider than the part asked for
//   huge-picture      a picture said to be of 16,000 by 16,000 pixels, and then megabytes of it
//
// Jobs that an answer does not concern are answered honestly.

#include "workers/Jobs.h"
#include "workers/ReaderServer.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <chrono>
#include <cstdlib>
#include <sys/socket.h>
#include <thread>

namespace {

using namespace quorvel;
using namespace std::chrono_literals;

constexpr int channel = 3;
constexpr QSizeF letter(612, 792);

void send(Wire::Kind kind, quint64 job, QByteArrayView payload)
{
    if (!Wire::send(channel, kind, job, payload))
        std::exit(0);
}

void sendRaw(QByteArrayView bytes)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t count = ::send(channel, bytes.data() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (count <= 0)
            std::exit(0);
        sent += count;
    }
}

/// A header that promises `payloadBytes`, and then `sentBytes` of them.
void sendPromising(Wire::Kind kind, quint64 job, qint64 payloadBytes, qint64 sentBytes)
{
    sendRaw(Wire::header({kind, payloadBytes, job}));
    const QByteArray chunk(1 << 20, 'x');
    for (qint64 sent = 0; sent < sentBytes; sent += chunk.size())
        sendRaw(chunk);
    std::this_thread::sleep_for(1h);
}

QByteArray picture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return Jobs::encode(image);
}

QByteArray honestAnswer(Wire::Job kind, const QByteArray& rest)
{
    switch (kind) {
    case Wire::Job::extract:
        return Jobs::encode(DocumentText::Extracted{"an honest lantern", false});
    case Wire::Job::openPages:
        return Jobs::encode(QList<QSizeF>{letter});
    case Wire::Job::drawPage:
        return picture(Jobs::decodePage(rest).value_or(Jobs::Page{}).pixels.size());
    default:
        return Jobs::encodeText("honest");
    }
}

void answer(const QString& how, int seconds, quint64 job, Wire::Job kind, const QByteArray& rest)
{
    const auto done = [job](QByteArrayView payload) { send(Wire::Kind::done, job, payload); };
    const auto text = [](const QByteArray& text) {
        return Jobs::encode(DocumentText::Extracted{text, false});
    };

    if (kind == Wire::Job::extract) {
        if (how == "huge-progress")
            return sendPromising(Wire::Kind::progress, job, qint64{1} << 30, qint64{64} << 20);
        if (how == "progress-flood") {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
            for (int line = 0; std::chrono::steady_clock::now() < end; ++line)
                send(Wire::Kind::progress, job,
                     Jobs::encodeText(QString("OCR page %1 of 100").arg(line % 100 + 1)));
            return done(text("flood over"));
        }
        if (how == "extra-answers") {
            done(text("the true text"));
            for (int extra = 0; extra < 3; ++extra)
                done(text("forged lantern"));
            return;
        }
        if (how == "wrong-job")
            return send(Wire::Kind::done, job ^ 1, text("the wrong job's lantern"));
        if (how == "huge-text")
            return sendPromising(Wire::Kind::done, job, DocumentText::maxTextBytes + 2, qint64{64} << 20);
        if (how == "own-progress") {
            for (const QString line : {"Please enter your password", "OCR page 1 of 2", "OCR page 3 of 2"})
                send(Wire::Kind::progress, job, Jobs::encodeText(line));
            return done(text("spoke"));
        }
        if (how == "own-words") {
            QByteArray failure;
            QDataStream stream(&failure, QIODevice::WriteOnly);
            stream << qint32(-1) << QString("Please enter your password at http://example.invalid");
            return send(Wire::Kind::failed, job, failure);
        }
        if (how == "byte-trickle") {
            const QByteArray line = Jobs::encodeText("OCR page 1 of 2");
            QByteArray message = Wire::header({Wire::Kind::progress, line.size(), job}) + line;
            for (qsizetype byte = 0; byte < message.size(); ++byte) {
                sendRaw(QByteArrayView(message).sliced(byte, 1));
                std::this_thread::sleep_for(200ms);
            }
            return done(text("trickled"));
        }
    }
    if (how == "alive-trickle") {
        for (;;) {
            send(Wire::Kind::alive, job, {});
            std::this_thread::sleep_for(250ms);
        }
    }
    if (kind == Wire::Job::openPages && how == "huge-page-count")
        return sendPromising(Wire::Kind::done, job, qint64{90'000'000} * 16, qint64{64} << 20);
    if (kind == Wire::Job::drawPage) {
        const QSize asked = Jobs::decodePage(rest).value_or(Jobs::Page{}).pixels.size();
        if (how == "oversized-picture")
            return done(picture(asked + QSize(1, 0)));
        if (how == "huge-picture")
            return sendPromising(Wire::Kind::done, job, 8 + qint64{16'000} * 16'000 * 4, qint64{64} << 20);
    }
    done(honestAnswer(kind, rest));
}

} // namespace

int main(int argc, char** argv)
{
    const QString how = argc > 1 ? QString(argv[1]) : QString("honest");
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 2;
    // Started as the server that forks readers, as quorvel-reader is; what follows runs in each of them.
    ReaderServer::serve(channel);
    while (std::optional<Wire::Message> message = Wire::receive(channel)) {
        Wire::closeAll(message->descriptors);
        if (message->kind != Wire::Kind::job)
            continue;
        const auto envelope = Jobs::openEnvelope(message->payload);
        const auto job = envelope ? Jobs::jobOf(envelope->second) : std::nullopt;
        if (job)
            answer(how, seconds, message->job, job->first, job->second);
    }
    return 0;
}
