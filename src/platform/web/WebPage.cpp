/*
 * Takes a web address through a browser tab: opens the tab, loads the page, runs scripts on it and
 * prints it to a PDF, in coroutines that wait for DevTools answers. Commands ask the browser for
 * something, while handleEvent() moves m_stage on as events tell what happened. awaitLoad() sleeps
 * until the stage is no longer a loading one, the time runs out or the connection closes. load()
 * has to come first, since it sets the session and the main frame that the later steps refer to.
 */
#include "platform/web/WebPage.h"

#include "platform/Error.h"
#include "platform/web/PrintLayout.h"

#include <QCoro/QCoroFuture>
#include <QDeadlineTimer>
#include <QTimer>

namespace quorvel {
namespace {

constexpr std::chrono::seconds browserStartLimit(60);
// CSS fixes this ratio: a window 1200 pixels wide gets paper 12.5 inches wide.
constexpr double pixelsPerInch = 96;
constexpr int mostScriptAttempts = 3;
// Small enough that decoding one piece is never felt in the interface.
constexpr int pdfPieceSize = 512 * 1024;
// In Base64, with room for the rest of the answer.
static_assert(pdfPieceSize / 3 * 4 + 64 * 1024 < DevToolsConnection::largestMessage);

// The browser gives no estimate, so the stages of a load stand in for one.
constexpr double progressWhenRequested = 0.1;
constexpr double progressWhenReceiving = 0.4;
constexpr double progressWhenParsed = 0.7;

std::chrono::milliseconds timeLeft(const QDeadlineTimer& deadline)
{
    return std::chrono::milliseconds(deadline.remainingTime());
}

} // namespace

WebPage::WebPage(QSize window, TimeLimits limits)
    : m_window(window)
    , m_limits(limits)
    , m_connection(m_browser.socket())
{
    connect(&m_connection, &DevToolsConnection::eventReceived, this, &WebPage::handleEvent);
    // A closed connection brings no more events, so a load being waited for would otherwise sit
    // out its whole limit.
    connect(&m_connection, &DevToolsConnection::closed, this, &WebPage::endLoadWait);
}

QCoro::Task<WebPage::Load> WebPage::load(QUrl url)
{
    co_await openTab();
    Q_EMIT loadProgressed(progressWhenRequested);

    // One limit covers both the answer and the load. With 30 seconds in all and an answer after 4,
    // awaitLoad() gets 26. The start of the browser is not counted.
    const QDeadlineTimer deadline(m_limits.load);
    const std::optional<QJsonObject> reply = co_await m_connection.call(
        {"Page.navigate", {{"url", url.toString(QUrl::FullyEncoded)}}, m_session}, m_limits.load);
    if (reply && reply->value("isDownload").toBool())
        co_return Load::download;
    // No answer in time is a failed load here, not an error, hence call() instead of ask(), which
    // would throw.
    if (!reply || reply->contains("errorText"))
        co_return Load::failed;
    co_return co_await awaitLoad(timeLeft(deadline));
}

QCoro::Task<WebPage::Load> WebPage::followRedirection()
{
    // Comes back without waiting when no new page has begun to load, as the stage is then not a
    // loading one.
    return awaitLoad(m_limits.load);
}

QCoro::Task<QJsonValue> WebPage::run(QString script)
{
    // The function lets a script use return and await and keeps its constants from clashing with
    // those of the next script. The line break before the closing brace matters when a script ends
    // in a line comment.
    const QJsonObject parameters{{"expression", "(async () => {\n" + script + "\n})()"},
                                 {"awaitPromise", true},
                                 {"returnByValue", true}};
    // Only a refusal leads to another attempt, which runs the whole script again on the page that
    // came next. A timeout or an exception in the script is a plain Error and passes the catch.
    // The waiting stands behind the catch block because co_await is not allowed inside one.
    for (int attempt = 0; attempt < mostScriptAttempts; ++attempt) {
        try {
            const QJsonObject reply
                = co_await ask({"Runtime.evaluate", parameters, m_session}, m_limits.script);
            if (reply.contains("exceptionDetails"))
                throw Error("A script failed on the page.");
            co_return reply["result"]["value"];
        } catch (const DevToolsRefusal&) {
            // The page sent the browser on while the script ran.
        }
        // Once this is answered, the events that tell of the next page have arrived too.
        co_await ask({"Page.getFrameTree", {}, m_session}, m_limits.load);
        co_await followRedirection();
    }
    throw Error("The page keeps sending the browser somewhere else.");
}

QCoro::Task<QByteArray> WebPage::exportPdf(int height)
{
    // Only prepares the page; the changes happen when Page.printToPDF sets off beforeprint.
    co_await run(PrintLayout::oneSheet(m_window, height));
    // Media queries go by this paper, whatever size the page's rules give the sheets.
    const QJsonObject options{{"paperWidth", m_window.width() / pixelsPerInch},
                              {"paperHeight", m_window.height() / pixelsPerInch},
                              {"marginTop", 0},
                              {"marginBottom", 0},
                              {"marginLeft", 0},
                              {"marginRight", 0},
                              {"printBackground", true},
                              {"preferCSSPageSize", true},
                              {"pageRanges", QString::number(PrintLayout::contentPage)},
                              {"generateTaggedPDF", false},
                              {"transferMode", "ReturnAsStream"}};
    const QJsonObject printed = co_await ask({"Page.printToPDF", options, m_session}, m_limits.exporting);

    // A piece of 512 KiB is about 699000 characters in Base64, so it stays below largestMessage,
    // where the whole PDF in one answer might not.
    const QJsonObject nextPiece{{"handle", printed["stream"]}, {"size", pdfPieceSize}};
    QByteArray pdf;
    for (bool atEnd = false; !atEnd;) {
        const QJsonObject piece = co_await ask({"IO.read", nextPiece, m_session}, m_limits.exporting);
        const QByteArray data = piece["data"].toString().toUtf8();
        pdf += piece["base64Encoded"].toBool() ? QByteArray::fromBase64(data) : data;
        // An answer without eof counts as the end, so the loop cannot go on for ever.
        atEnd = piece["eof"].toBool(true);
    }
    co_return pdf;
}

void WebPage::abort(const QString& reason)
{
    m_connection.close(reason);
}

QCoro::Task<> WebPage::openTab()
{
    m_connection.post({"Browser.setDownloadBehavior", {{"behavior", "deny"}}});
    const QJsonObject tab
        = co_await ask({"Target.createTarget", {{"url", "about:blank"}}}, browserStartLimit);
    // The tab's target id doubles as the id of its main frame, which handleEvent() uses to ignore
    // the frames inside the page.
    m_mainFrame = tab["targetId"].toString();
    const QJsonObject attached = co_await ask(
        {"Target.attachToTarget", {{"targetId", m_mainFrame}, {"flatten", true}}}, browserStartLimit);
    m_session = attached["sessionId"].toString();

    // These commands are posted without waiting. A session's commands are carried out in order, so
    // the answer to Page.enable at the end shows that the earlier ones have been dealt with before
    // load() navigates.
    post("Inspector.enable");
    post("Emulation.setDeviceMetricsOverride",
         {{"width", m_window.width()},
          {"height", m_window.height()},
          {"screenWidth", m_window.width()},
          {"screenHeight", m_window.height()},
          {"deviceScaleFactor", 1},
          {"mobile", false}});
    post("Emulation.setEmulatedMedia", {{"media", "screen"}});
    post("Page.addScriptToEvaluateOnNewDocument", {{"source", PrintLayout::concealment()}});
    co_await ask({"Page.enable", {}, m_session}, browserStartLimit);
}

QCoro::Task<QJsonObject> WebPage::ask(DevToolsConnection::Command command, std::chrono::milliseconds limit)
{
    const std::optional<QJsonObject> reply = co_await m_connection.call(std::move(command), limit);
    if (!reply)
        throw Error("The page stopped responding.");
    co_return *reply;
}

QCoro::Task<WebPage::Load> WebPage::awaitLoad(std::chrono::milliseconds limit)
{
    // If the connection has closed already, closed() will not be emitted again to end the wait
    // below.
    m_connection.throwIfClosed();
    if (isLoading()) {
        // Lives only as long as this wait, so it cannot cut a later one short. When it fires, the
        // stage stays as it is and is judged below: parsed still succeeds, blank or receiving
        // fails.
        QTimer timeout;
        timeout.callOnTimeout(this, &WebPage::endLoadWait);
        timeout.start(limit);
        m_loadWait.emplace().start();
        co_await m_loadWait->future();
        m_connection.throwIfClosed();
    }

    // The text is all there. A picture or an advertisement that never arrives is no reason to give it up.
    if (m_stage == Stage::parsed) {
        post("Page.stopLoading");
        m_stage = Stage::loaded;
    }
    if (m_stage == Stage::download)
        co_return Load::download;
    co_return m_stage == Stage::loaded ? Load::succeeded : Load::failed;
}

void WebPage::post(const QString& method, const QJsonObject& parameters)
{
    m_connection.post({method, parameters, m_session});
}

void WebPage::handleEvent(const QString& method, const QJsonObject& parameters)
{
    // An open dialog holds up the page's scripts until it is answered. Accepting beforeunload lets
    // the browser move on; other dialogs are dismissed.
    if (method == "Page.javascriptDialogOpening") {
        post("Page.handleJavaScriptDialog", {{"accept", parameters["type"] == "beforeunload"}});
    } else if (method == "Inspector.targetCrashed" || method == "Inspector.detached") {
        m_connection.close("The page crashed the browser that was loading it.");
    } else if (method == "Page.frameNavigated" && parameters["frame"]["id"] == m_mainFrame) {
        // The blank page that the tab opens with must not count as the start of a load, so
        // about:blank is passed over while the stage is still blank.
        const QJsonValue frame = parameters["frame"];
        // A full browser shows a PDF in its viewer, and an address it cannot reach as a page of its own.
        if (frame["mimeType"] == "application/pdf")
            setStage(Stage::download);
        else if (!frame["unreachableUrl"].isUndefined())
            setStage(Stage::failed);
        else if (frame["url"] != "about:blank" || m_stage != Stage::blank)
            setStage(Stage::receiving);
    } else if (method == "Page.domContentEventFired" && m_stage == Stage::receiving) {
        setStage(Stage::parsed);
    } else if (method == "Page.frameStoppedLoading" && parameters["frameId"] == m_mainFrame) {
        // A download or a failed page stops loading too, and that must not turn it into a success.
        if (m_stage == Stage::receiving || m_stage == Stage::parsed)
            setStage(Stage::loaded);
    }
}

void WebPage::setStage(Stage stage)
{
    m_stage = stage;
    if (isLoading())
        Q_EMIT loadProgressed(stage == Stage::parsed ? progressWhenParsed : progressWhenReceiving);
    else
        endLoadWait();
}

bool WebPage::isLoading() const
{
    // blank counts as loading, so that awaitLoad() also waits when no event has told of the page
    // yet.
    return m_stage == Stage::blank || m_stage == Stage::receiving || m_stage == Stage::parsed;
}

void WebPage::endLoadWait()
{
    // A new stage, the timer and a closed connection can each end the wait. Whichever comes second
    // finds no promise and does nothing.
    if (m_loadWait)
        m_loadWait->finish();
    m_loadWait.reset();
}

} // namespace quorvel
