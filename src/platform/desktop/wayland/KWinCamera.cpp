/*
 * Asks KWin for a picture over D-Bus and receives the pixels through a pipe whose writing end
 * travels with the call. The D-Bus answer gives the picture's dimensions and format, so
 * kwinScreenshot() watches pipe and answer together, then checks one against the other before it
 * builds an image. KWinCamera uses this for a single window and records refusals and content sizes
 * in the Findings it shares with other cameras, which KWinScreen reads to judge availability and
 * to place window frames.
 */
#include "platform/desktop/wayland/KWinCamera.h"

#include "platform/Error.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

constexpr auto refusal = "org.kde.KWin.ScreenShot2.Error.NoAuthorized";
constexpr auto closedWindow = "org.kde.KWin.ScreenShot2.Error.InvalidWindow";

/// Far more than the 20 to 65 ms that a picture takes.
constexpr auto patience = 3s;
constexpr int largestSide = 16384;
constexpr qsizetype largestPicture = qsizetype(256) * 1024 * 1024;

class Pipe {
public:
    Pipe()
    {
        // O_CLOEXEC keeps the ends out of any child process started meanwhile. If this fails,
        // nothing was opened, and the destructor does not run.
        if (pipe2(m_ends, O_CLOEXEC) != 0)
            throw Error("Cannot make a pipe for a screenshot");
    }
    ~Pipe()
    {
        closeWriting();
        ::close(m_ends[0]);
    }
    Q_DISABLE_COPY_MOVE(Pipe)

    int reading() const { return m_ends[0]; }
    int writing() const { return m_ends[1]; }
    void closeWriting()
    {
        // The end is set to -1 as it is closed, so the destructor cannot close a number that the
        // system has since given to another file.
        if (m_ends[1] >= 0)
            ::close(std::exchange(m_ends[1], -1));
    }

private:
    int m_ends[2] = {-1, -1};
};

constexpr auto pollInterval = 10ms;

/// What arrives through the pipe until `expected()` bytes have come, or the writer closes its end, at most
/// `most` bytes. `expected()` is negative while it is not known.
QByteArray readPicture(int file, qsizetype most, const std::function<qsizetype()>& expected)
{
    QByteArray data;
    // One deadline covers the whole picture; arriving bytes do not extend it.
    const QDeadlineTimer deadline(patience);
    std::array<char, 64 * 1024> chunk{};
    for (;;) {
        // Asked again on each round, because the D-Bus answer may come before, between or after
        // the bytes.
        const qsizetype wanted = expected();
        if (wanted >= 0 && data.size() >= wanted)
            return data;
        if (deadline.hasExpired())
            throw Error("KWin sent no screenshot in time");
        pollfd wait = {.fd = file, .events = POLLIN, .revents = 0};
        // The short wait lets the loop notice an answer or the deadline even when the pipe stays
        // quiet. A timeout and an interrupted wait both just start the next round.
        const int ready = poll(&wait, 1, static_cast<int>(pollInterval / 1ms));
        if (ready <= 0)
            continue;
        const ssize_t count = ::read(file, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR)
            continue;
        // Zero means that every writing end is closed. What has come so far is returned, and the
        // caller judges whether it is complete.
        if (count <= 0)
            return data;
        // Tested before appending, so the buffer never grows beyond the limit.
        if (data.size() + count > most)
            throw Error("KWin sent a screenshot larger than it said");
        data.append(chunk.data(), count);
    }
}

} // namespace

QSize KWinCamera::Findings::contentSize(const QString& internalId) const
{
    const std::scoped_lock lock(m_mutex);
    // An unknown window gives a default QSize, for which isEmpty() is true.
    return m_contentSizes.value(internalId);
}

void KWinCamera::Findings::noteContentSize(const QString& internalId, QSize size)
{
    const std::scoped_lock lock(m_mutex);
    m_contentSizes.insert(internalId, size);
}

KWinCamera::KWinCamera(QString internalId, qreal devicePixelRatio, std::shared_ptr<Findings> findings)
    : m_internalId(std::move(internalId))
    , m_devicePixelRatio(devicePixelRatio)
    , m_findings(std::move(findings))
{
}

KWinScreenshotRefused::KWinScreenshotRefused(const QString& description)
    : Error("KWin does not let Quorvel take screenshots: " + description)
{
}

QImage kwinScreenshot(const QDBusConnection& bus, const QString& method, const QVariantList& arguments,
                      const QVariantMap& options)
{
    Pipe pipe;
    QDBusPendingCall pending = [&] {
        QDBusMessage call = QDBusMessage::createMethodCall("org.kde.KWin", "/org/kde/KWin/ScreenShot2",
                                                           "org.kde.KWin.ScreenShot2", method);
        call.setArguments(arguments);
        call << options << QVariant::fromValue(QDBusUnixFileDescriptor(pipe.writing()));
        return bus.asyncCall(call, static_cast<int>(patience / 1ms));
    }();
    // The call that was sent keeps a copy of the writing end, so the pipe does not end by itself: the
    // answer says how much is to come. KWin may write before it answers, and a picture does not fit in a
    // pipe, so the two are awaited together.
    pipe.closeWriting();
    const auto expected = [&]() -> qsizetype {
        if (!pending.isFinished())
            return -1;
        const QDBusPendingReply<QVariantMap> reply = pending;
        // Zero ends the reading at once, since no picture follows an error.
        if (reply.isError())
            return 0;
        const QVariantMap about = reply.value();
        const qsizetype stride = about.value("stride").toLongLong();
        const qsizetype height = about.value("height").toLongLong();
        // A stride of 7680 bytes and 1080 rows make 8294400 bytes to wait for. Implausible numbers
        // give zero, and the checks after reading then reject the answer.
        return stride > 0 && height > 0 && height <= largestSide ? stride * height : 0;
    };
    const QByteArray data = readPicture(pipe.reading(), largestPicture, expected);

    const QDBusPendingReply<QVariantMap> reply = pending;
    if (reply.isError()) {
        if (reply.error().name() == refusal)
            throw KWinScreenshotRefused(reply.error().message());
        // A window that closed in the meantime is an ordinary event, so it gives a null image
        // instead of an error.
        if (reply.error().name() == closedWindow)
            return {};
        throw Error("KWin took no screenshot: " + reply.error().message());
    }

    // The answer is checked against what came through the pipe before any of it is believed.
    const QVariantMap about = reply.value();
    const int width = about.value("width").toInt();
    const int height = about.value("height").toInt();
    const qsizetype stride = about.value("stride").toLongLong();
    const auto format = static_cast<QImage::Format>(about.value("format").toInt());
    // All three accepted formats use four bytes a pixel, so a row 1000 pixels wide needs a stride
    // of at least 4000; more is padding. The exact match with the received size keeps QImage from
    // reading past the end of the data.
    if (width <= 0 || height <= 0 || width > largestSide || height > largestSide
        || stride < qsizetype(width) * 4 || stride * height != data.size()
        || (format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied
            && format != QImage::Format_RGB32))
        throw Error("KWin sent a screenshot in a form that Quorvel does not know");

    return QImage(reinterpret_cast<const uchar*>(data.constData()), width, height,
                  static_cast<qsizetype>(stride), format)
        .convertToFormat(QImage::Format_RGB32);
}

QImage KWinCamera::takePicture()
{
    QImage picture;
    try {
        picture = kwinScreenshot(
            QDBusConnection::sessionBus(), "CaptureWindow", {m_internalId},
            {{"include-decoration", false}, {"include-cursor", false}, {"native-resolution", true}});
    } catch (const KWinScreenshotRefused&) {
        // Noted before rethrowing, so that KWinScreen::isAvailable() turns false and remedy() can
        // give the reason.
        m_findings->noteRefusal();
        throw;
    }
    // Returning before anything is noted keeps the last known content size of the window.
    if (picture.isNull())
        return {};
    picture.setDevicePixelRatio(m_devicePixelRatio);
    // The image's size stays in pixels even after its ratio is set, so it is divided here: 2400 by
    // 1600 pixels at ratio 2 are noted as 1200 by 800 points.
    m_findings->noteContentSize(m_internalId, (QSizeF(picture.size()) / m_devicePixelRatio).toSize());
    return picture;
}

} // namespace quorvel
