#include "capture/PageCapture.h"

#include "capture/BrowserAddress.h"
#include "capture/CaptureLog.h"
#include "capture/CapturedFiles.h"
#include "capture/WebAddress.h"
#include "capture/WindowText.h"
#include "model/ScanModel.h"
#include "platform/Background.h"
#include "platform/Error.h"
#include "platform/Wording.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/Screen.h"

#include <QClipboard>
#include <QCoro/QCoroTimer>
#include <QGuiApplication>

namespace quorvel {
namespace {

constexpr double progressWhileCounting = 0.95;
constexpr int mostCountPolls = 600;
constexpr std::chrono::milliseconds countPollInterval(100);
constexpr std::chrono::milliseconds timeShownComplete(300);

QString statusFor(RenderPhase phase, const QUrl& url)
{
    switch (phase) {
    case RenderPhase::loading:
        return "Loading " + (url.host().isEmpty() ? url.toString() : url.host()) + "…";
    case RenderPhase::reading:
        return "Reading the whole page…";
    case RenderPhase::saving:
        return "Saving the page…";
    }
    Q_UNREACHABLE();
}

std::optional<QUrl> pageShownIn(const TrackedWindow& window)
{
    if (std::optional<QUrl> url = browserURL(window))
        return url;
    const AccessibleElement::Pointer front = WindowText::frontWindow(window.processId, window.title);
    return front ? WindowText::pageURL(front) : std::nullopt;
}

} // namespace

PageCapture& PageCapture::shared()
{
    static auto* const instance = new PageCapture(ScanModel::shared(), Screen::shared(), Dialogs::shared());
    return *instance;
}

PageCapture::PageCapture(ScanModel& model, Screen& screen, Dialogs& dialogs, RenderTiming timing)
    : m_model(model)
    , m_screen(screen)
    , m_dialogs(dialogs)
    , m_timing(timing)
    , m_lastApp(screen.frontWindow())
{
    connect(&screen, &Screen::windowActivated, this, [this](const TrackedWindow& window) {
        m_lastApp = window;
        Q_EMIT lastAppChanged();
    });
}

PageCapture::~PageCapture()
{
    m_lifetime.request_stop();
}

QString PageCapture::lastAppName() const
{
    return m_lastApp ? m_lastApp->appName : "your browser";
}

void PageCapture::captureAddress(const QString& address)
{
    if (m_busy || m_findingAddress)
        return;
    if (address.trimmed().isEmpty())
        captureCurrentPage(m_lifetime.get_token());
    else if (const std::optional<QUrl> url = typedWebURL(address))
        capture(*url);
    else
        m_dialogs.beep();
}

QCoro::Task<> PageCapture::capture(QUrl url)
{
    const std::stop_token stop = m_lifetime.get_token();
    // The promise finishes with this coroutine, however that ends, and so lets the next capture begin.
    QPromise<void> turn;
    turn.start();
    co_await std::exchange(m_latestTurn, turn.future());
    if (stop.stop_requested())
        co_return;

    m_busy = true;
    publish(statusFor(RenderPhase::loading, url), 0);
    try {
        const QUrl file = co_await renderAndSave(url, stop);
        co_await listAndCount(file, stop);
        qCDebug(captureLog).noquote()
            << "captured" << url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)
            << "to" << file.fileName();
    } catch (const Error& error) {
        if (stop.stop_requested())
            co_return;
        publish({}, m_progress);
        m_dialogs.alert({"Couldn’t capture the page", error.description()});
    }
    if (stop.stop_requested())
        co_return;
    m_busy = false;
    publish({}, 0);
}

QCoro::Task<> PageCapture::captureCurrentPage(std::stop_token stop)
{
    std::optional<QUrl> url;
    // Asked anew, as its title changes with its tab.
    if (const auto window = m_lastApp ? m_screen.window(m_lastApp->id) : std::nullopt) {
        m_findingAddress = true;
        url = co_await inBackground([shown = *window] { return pageShownIn(shown); });
        if (stop.stop_requested())
            co_return;
        m_findingAddress = false;
    }
    if (!url)
        url = askForURL();
    if (url && !stop.stop_requested())
        capture(*url);
}

std::optional<QUrl> PageCapture::askForURL()
{
    const std::optional<QString> typed = m_dialogs.prompt({
        .alert = {"Which page should Quorvel capture?",
                  "Copy the page’s address in " + lastAppName() + ' ' + Wording::copyAddressKeys
                      + " and paste it here.",
                  {"Capture", "Cancel"}},
        .placeholder = "https://",
        .text = webURL(QGuiApplication::clipboard()->text()).value_or(QUrl()).toString(),
    });
    return typed ? typedWebURL(*typed) : std::nullopt;
}

QCoro::Task<QUrl> PageCapture::renderAndSave(QUrl url, std::stop_token stop)
{
    const auto observer = [this, url](RenderPhase phase, double progress) {
        publish(statusFor(phase, url),
                phase == RenderPhase::loading ? std::max(m_progress, progress) : progress);
    };
    const RenderedPage page = co_await renderPage(url, m_timing, observer, stop);
    co_return co_await inBackground([page, url] {
        return CapturedFiles::save(page.pdf, CapturedFiles::pageName(page.title, url), "pdf");
    });
}

QCoro::Task<> PageCapture::listAndCount(QUrl file, std::stop_token stop)
{
    if (!stop.stop_requested())
        co_await m_model.add({file});
    if (stop.stop_requested())
        co_return;
    if (m_model.file(file))
        m_model.setSelection(file);

    publish("Counting the words…", progressWhileCounting);
    for (int poll = 0; poll < mostCountPolls && isBeingCounted(file); ++poll) {
        co_await QCoro::sleepFor(countPollInterval);
        if (stop.stop_requested())
            co_return;
    }
    publish(m_status, 1);
    co_await QCoro::sleepFor(timeShownComplete);
}

bool PageCapture::isBeingCounted(const QUrl& file) const
{
    const FileItem* item = m_model.file(file);
    return item && !item->result && item->status == FileItem::Status::reading;
}

void PageCapture::publish(const QString& status, double progress)
{
    m_status = status;
    m_progress = progress;
    Q_EMIT changed();
}

} // namespace quorvel
