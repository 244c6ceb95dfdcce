/*
 * Takes a capture from the wait for a window to a file in the list. run() reads the chosen window
 * in the background, then hands on its address, saves its text or goes on to scrollAndStitch(),
 * which looks for the top and steps down from there, stitching the settled frames. Cancel, Stop
 * Here and a change of front window all go through stopLoop(), which stops the token that the
 * coroutines test after their waits. A save outlives that token, so it goes by the lifetime token
 * and the capture number instead.
 */
#include "capture/scroll/ScrollCapture.h"

#include "capture/BrowserAddress.h"
#include "capture/PageCapture.h"
#include "capture/WindowText.h"
#include "capture/scroll/CaptureHUD.h"
#include "capture/scroll/ScrollOutputs.h"
#include "model/ScanModel.h"
#include "platform/Background.h"
#include "platform/Error.h"
#include "platform/Wording.h"

#include <QCoro/QCoroTimer>
#include <QRegularExpression>

namespace quorvel {
namespace {

constexpr int mostElementsRead = 60'000;
constexpr int leastWordsOfText = 30;

constexpr int mostLeapsUp = 40;
constexpr int shortestLeap = 2000;
constexpr int screensPerLeap = 3;
/// A top that is still not in sight is far away, so the leaps grow, up to this many times their first length.
constexpr int mostLeapGrowth = 8;

constexpr int mostPassesDown = 400;
constexpr double screensPerStep = 0.6;
constexpr int shortestFullStep = 120;
constexpr int shortestStep = 80;

constexpr int tallestPage = 3000;
constexpr auto savingStatus = "Saving the page…";

// An address wins over text, which is gathered just when neither lookup finds one. An empty
// result, as for a window without an accessible element, makes run() fall back on scrolling.
ScrollCapture::WindowContents readWindow(const TrackedWindow& window, std::stop_token stop)
{
    if (const std::optional<QUrl> url = browserURL(window))
        return {.url = url};
    const AccessibleElement::Pointer element = WindowText::frontWindow(window.processId, window.title);
    if (!element)
        return {};
    if (const std::optional<QUrl> url = WindowText::pageURL(element))
        return {.url = url};
    return {.text = WindowText::text(element, mostElementsRead, std::move(stop))};
}

bool hasEnoughWords(const QString& text)
{
    static const QRegularExpression word("\\S+", QRegularExpression::UseUnicodePropertiesOption);
    int count = 0;
    // Counting ends at the thirtieth word, so a long text is not searched to its end. With 29
    // words the count stays below the limit and the window is scrolled instead.
    for (auto words = word.globalMatch(text); count < leastWordsOfText && words.hasNext(); words.next())
        ++count;
    return count == leastWordsOfText;
}

} // namespace

ScrollCapture& ScrollCapture::shared()
{
    // Made at the first call and never deleted, so its destructor does not run at exit.
    static auto* const instance
        = new ScrollCapture(ScanModel::shared(), Screen::shared(), PageCapture::shared(), readWindow);
    return *instance;
}

ScrollCapture::ScrollCapture(ScanModel& model, Screen& screen, PageCapture& pageCapture, Reader reader,
                             ScrollTiming timing)
    : m_model(model)
    , m_screen(screen)
    , m_pageCapture(pageCapture)
    , m_reader(std::move(reader))
    , m_timing(timing)
{
}

ScrollCapture::~ScrollCapture()
{
    // Coroutines that are waiting now may resume after this object is gone. The first token turns
    // back those of a capture, the second those of a save.
    m_loop.request_stop();
    m_lifetime.request_stop();
}

void ScrollCapture::start()
{
    if (m_isOn)
        return;
    // Counted before the check for input, so that even a start that fails takes the status line
    // over from an earlier save.
    ++m_captureNumber;
    if (!m_screen.canSendInput()) {
        publish(Wording::scrollCaptureUnavailable);
        return;
    }
    // A stopped source cannot be used again. The new one leaves older coroutines with their
    // stopped token.
    m_loop = {};
    m_isOn = true;
    publish("Click the window with the page. Quorvel scrolls it from top to bottom by itself.");
    hud().present(m_screen.hasCompositor());
    run(m_loop.get_token());
}

void ScrollCapture::done()
{
    if (!m_isOn)
        return;
    // Copied first, because stopLoop() empties the stitcher. The target is left as it is, so its
    // name can still be read below.
    const ScrollStitcher stitched = m_stitcher;
    const bool hasPage = stitched.height() > 0;
    stopLoop(hasPage ? savingStatus : "");
    if (hasPage)
        savePage(stitched, m_target.appName);
}

QCoro::Task<> ScrollCapture::run(std::stop_token stop)
{
    std::optional<TrackedWindow> front;
    while (!(front = m_screen.frontWindow())) {
        co_await QCoro::sleepFor(m_timing.betweenLooks);
        if (stop.stop_requested())
            co_return;
    }
    m_target = *front;
    publish("Reading " + front->appName + "…");

    // The task gets its own copies of the reader, the window and the token, so it does not need
    // this object while it runs.
    const WindowContents contents
        = co_await inBackground([reader = m_reader, front, stop] { return reader(*front, stop); });
    if (stop.stop_requested())
        co_return;

    if (contents.url) {
        finishWithoutPictures();
        m_pageCapture.capture(*contents.url);
    } else if (hasEnoughWords(contents.text)) {
        finishWithoutPictures();
        // Not awaited: a QCoro task starts at once and runs on without its handle, so the save
        // goes on after this coroutine has returned.
        saveAndList([contents, front] { return ScrollOutputs::saveText(contents.text, front->appName); },
                    "Couldn’t save the window’s text: ");
    } else {
        co_await scrollAndStitch(stop);
    }
}

QCoro::Task<> ScrollCapture::scrollAndStitch(std::stop_token stop)
{
    publish("Scrolling " + m_target.appName + "… leave the mouse until it’s done.");
    hud().showProgress(m_target.appName, 0);
    m_camera = m_screen.camera(m_target);
    const bool placed = co_await deliver([this] { return m_screen.placePointer(m_target); }, stop);
    const std::optional<Frame> top = placed ? co_await scrollToTop(stop) : std::nullopt;
    if (!stillOn(stop))
        co_return;
    // Without a picture of the top, the capture stays on until the user ends it, unless its window is gone.
    if (!top) {
        if (!m_screen.window(m_target.id))
            done();
        co_return;
    }
    co_await stitch(*top, stop);
    if (!stop.stop_requested())
        co_await scrollToEnd(stop);
}

// A leap at the top changes nothing, so two alike frames in a row mean that the top is reached. A
// missed picture leaves nothing to compare with, and two more good ones are needed. When the leaps
// run out, the last frame has to serve as the top.
QCoro::Task<std::optional<ScrollCapture::Frame>> ScrollCapture::scrollToTop(std::stop_token stop)
{
    // For a window 800 high this is 3 * 800 = 2400. The leaps then go 2400, 4800, 7200 and so on,
    // and stay at 8 * 2400 = 19200 from the eighth.
    const int leap = std::max(shortestLeap, static_cast<int>(screensPerLeap * m_target.frame.height()));
    std::optional<Frame> previous = co_await settledFrame(m_camera, m_timing, stop);
    for (int leaps = 1; leaps <= mostLeapsUp; ++leaps) {
        if (!co_await scroll(leap * std::min(leaps, mostLeapGrowth), Screen::Reach::atLeast, stop))
            co_return std::nullopt;
        std::optional<Frame> frame = co_await settledFrame(m_camera, m_timing, stop);
        if (frame && previous && alike(*frame, *previous))
            break;
        previous = std::move(frame);
    }
    co_return previous;
}

// Steps down by less than a window's height, so that neighbouring frames overlap and can be
// joined. The end is taken as reached at the second "same" with no other outcome between them; a
// single one may just be a window that was slow to follow.
QCoro::Task<> ScrollCapture::scrollToEnd(std::stop_token stop)
{
    using enum ScrollStitcher::Step::Kind;

    // A window 800 high gives steps of 480, which leaves 320 of overlap. Below a height of 200,
    // the minimum of 120 takes over.
    const int fullStep
        = std::max(shortestFullStep, static_cast<int>(screensPerStep * m_target.frame.height()));
    int step = fullStep;
    int nextMove = -step;
    bool movedSinceLastSame = true;
    for (int pass = 0; pass < mostPassesDown && co_await scroll(nextMove, Screen::Reach::atMost, stop);
         ++pass) {
        // A lost frame sets a single move back up; this turns the direction down again for the
        // pass after it.
        nextMove = -step;
        const std::optional<Frame> frame = co_await settledFrame(m_camera, m_timing, stop);
        if (!stillOn(stop))
            co_return;
        if (!frame)
            continue;

        const ScrollStitcher::Step::Kind kind = co_await stitch(*frame, stop);
        if (stop.stop_requested())
            co_return;
        if (kind == wrongSize) {
            // The capture stays on and keeps its stitched rows, which Stop Here can then save.
            publish("The window changed size. Click Stop Here to keep what was captured.");
            co_return;
        }
        if (kind == same && !movedSinceLastSame)
            break;
        movedSinceLastSame = kind != same;

        if (kind == lost) {
            // Go back and look from there: the halved step forward would lead to the same lost frame.
            nextMove = step / 2;
            // From 480, a lost frame moves back up by 240 and cuts the next step to 240; if that
            // is lost too, both become 120. A moved frame doubles the step again, up to the full
            // one.
            step = std::max(shortestStep, step / 2);
        } else if (kind == moved) {
            step = std::min(2 * step, fullStep);
            nextMove = -step;
        }
    }
    // Reached at the end of the page, after the last allowed pass and when the window has closed.
    // What has been stitched is saved in all three cases.
    if (!stop.stop_requested())
        done();
}

QCoro::Task<ScrollStitcher::Step::Kind> ScrollCapture::stitch(Frame frame, std::stop_token stop)
{
    // On a copy, so that Stop Here can save the stitcher as it is at any moment.
    const auto [stitcher, step] = co_await inBackground([before = m_stitcher, frame] {
        ScrollStitcher after = before;
        const ScrollStitcher::Step outcome = after.add(frame);
        return std::pair(after, outcome);
    });
    if (!stop.stop_requested()) {
        m_stitcher = stitcher;
        // Counted in frame heights: 2400 stitched rows from frames 800 high show as 3.0 screens.
        // The lower bound of 1 prevents a division by zero.
        hud().showProgress(m_target.appName,
                           static_cast<double>(stitcher.height()) / std::max(frame.height, 1));
    }
    co_return step.kind;
}

QCoro::Task<bool> ScrollCapture::scroll(int points, Screen::Reach reach, std::stop_token stop)
{
    return deliver([this, points, reach] { return m_screen.scroll(m_target, points, reach); }, stop);
}

/// Waits while the input would go astray: a window that was never scrolled would look like one at its end.
/// False when the capture has ended or the window is closed.
QCoro::Task<bool> ScrollCapture::deliver(std::function<bool()> post, std::stop_token stop)
{
    while (stillOn(stop) && m_screen.window(m_target.id)) {
        if (post())
            co_return true;
        co_await QCoro::sleepFor(m_timing.betweenLooks);
    }
    co_return false;
}

// More than a test: it ends the capture itself when another window is in front. That stops the
// token too, so callers that look just at the token also notice. Having no front window at all
// does not count as a change.
bool ScrollCapture::stillOn(const std::stop_token& stop)
{
    if (stop.stop_requested())
        return false;
    const std::optional<TrackedWindow> front = m_screen.frontWindow();
    if (!front || front->id == m_target.id)
        return true;
    stopLoop("Stopped: another window came to the front. Click Scroll Capture to start again.");
    return false;
}

// The token is stopped before the members are emptied, and the status goes out last, so that a
// listener to changed() finds isOn() already false.
void ScrollCapture::stopLoop(const QString& status)
{
    m_loop.request_stop();
    m_isOn = false;
    m_stitcher = {};
    m_camera.reset();
    hud().hide();
    publish(status);
}

void ScrollCapture::finishWithoutPictures()
{
    stopLoop({});
    Q_EMIT activationRequested();
}

/// False after a failure, when this object is gone, and when another capture has begun meanwhile: that one
/// keeps its status line, and its window in front.
QCoro::Task<bool> ScrollCapture::saveAndList(std::function<QUrl()> save, QString failurePrefix)
{
    // Both are taken before the first wait, since the object may be gone after it. The token stays
    // valid without its source.
    const std::stop_token destroyed = m_lifetime.get_token();
    const int capture = m_captureNumber;
    try {
        const QUrl file = co_await inBackground(save);
        if (!destroyed.stop_requested())
            co_await m_model.add({file});
        // The file is selected only if the list has it once adding is over.
        if (!destroyed.stop_requested() && m_model.file(file))
            m_model.setSelection(file);
    } catch (const std::exception& error) {
        if (!destroyed.stop_requested() && m_captureNumber == capture)
            publish(failurePrefix + error.what());
        co_return false;
    }
    co_return !destroyed.stop_requested() && m_captureNumber == capture;
}

QCoro::Task<> ScrollCapture::savePage(ScrollStitcher stitcher, QString app)
{
    // The function owns a copy of the stitcher, so the page images are made on the background
    // thread and a new capture cannot disturb them.
    const auto save
        = [stitcher, app] { return ScrollOutputs::savePDF(stitcher.pageImages(tallestPage), app); };
    if (co_await saveAndList(save, "Couldn’t save the page: ")) {
        Q_EMIT activationRequested();
        publish({});
    }
}

void ScrollCapture::publish(const QString& status)
{
    m_status = status;
    Q_EMIT changed();
}

// Made at first use and then kept, so the signals are connected once. Cancel drops what has been
// stitched, while Stop Here saves it.
CaptureHUD& ScrollCapture::hud()
{
    if (!m_hud) {
        m_hud = std::make_unique<CaptureHUD>();
        connect(m_hud.get(), &CaptureHUD::cancelClicked, this, [this] { stopLoop({}); });
        connect(m_hud.get(), &CaptureHUD::stopHereClicked, this, &ScrollCapture::done);
    }
    return *m_hud;
}

} // namespace quorvel
