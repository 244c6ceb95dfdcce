/*
 * Follows the front window with one timer and reads it with a slower one, keeping a panel of
 * highlights over it. A scan takes a picture, compares it with the last one read, recognises its
 * text when it differs enough, and hands the reading to paint(), which matches it with the words.
 * These slow steps run on background threads, while members change on the main thread. Work
 * therefore holds a stop token and checks it after waiting: a scroll, a lost or resized window or
 * newer words replace the stop source, so late results are dropped.
 */
#include "overlay/ScreenOverlay.h"

#include "model/ScanModel.h"
#include "platform/Background.h"
#include "platform/Error.h"
#include "platform/Wording.h"
#include "platform/desktop/Dialogs.h"

#include <QLoggingCategory>
#include <QSet>

#include <algorithm>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

Q_LOGGING_CATEGORY(overlayLog, "quorvel.overlay", QtWarningMsg)

constexpr auto trackInterval = 100ms;
constexpr auto scanInterval = 700ms;
constexpr auto quietAfterScroll = 350ms;

constexpr auto lookingForWords = "Looking for words…";

struct Screenshot {
    QImage picture; ///< null when there is none
    Fingerprint fingerprint;
};

// Runs on a background thread. A failure is logged here and becomes a null picture, which ends
// this scan but not the ones after it.
Screenshot capture(WindowCamera& camera)
{
    try {
        const QImage picture = camera.takePicture();
        return {picture, picture.isNull() ? Fingerprint() : Fingerprint::of(picture)};
    } catch (const Error& error) {
        qCCritical(overlayLog, "capture error: %s", error.what());
        return {};
    }
}

std::optional<ScreenScanner::Reading> tryReading(const ScreenOverlay::Reader& reader, const QImage& picture)
{
    try {
        return reader(picture);
    } catch (const Error&) {
        return std::nullopt;
    }
}

QString statusFor(const QList<HighlightBox>& boxes, const QString& appName)
{
    // A match may span several boxes, so distinct match numbers are counted, not boxes. Count-only
    // boxes, which are not painted, count here too.
    QSet<int> matches;
    for (const HighlightBox& box : boxes)
        matches += box.match;
    if (matches.isEmpty())
        return "No matches in " + appName;
    return QString::number(matches.size()) + (matches.size() == 1 ? " match in " : " matches in ") + appName;
}

/// Stops the work that holds a token of `source`, and leaves it fit for the next.
void supersede(std::stop_source& source)
{
    // A stop source cannot be reset once stopped, so a fresh one takes its place; tokens already
    // handed out still belong to the old one.
    std::exchange(source, {}).request_stop();
}

} // namespace

ScreenOverlay& ScreenOverlay::shared()
{
    static auto* const overlay = new ScreenOverlay(
        ScanModel::shared(), Screen::shared(), Clock::shared(), Dialogs::shared(),
        [](const QImage& picture) { return ScreenScanner::read(picture, PictureKind::screen); });
    return *overlay;
}

QList<int> ScreenOverlay::counts(const QList<HighlightBox>& boxes, qsizetype terms)
{
    QList<int> result(terms);
    QSet<int> seen;
    for (const HighlightBox& box : boxes) {
        // With two terms, boxes of (term 0, match 7), (term 0, match 7) and (term 1, match 8) give
        // {1, 1}.
        if (box.term < 0 || box.term >= terms || seen.contains(box.match))
            continue;
        seen += box.match;
        ++result[box.term];
    }
    return result;
}

ScreenOverlay::ScreenOverlay(ScanModel& model, Screen& screen, Clock& clock, Dialogs& dialogs, Reader reader)
    : m_model(model)
    , m_screen(screen)
    , m_clock(clock)
    , m_dialogs(dialogs)
    , m_reader(std::move(reader))
{
    m_panel.drawOn(m_screen.overlaySurface());
    connect(&m_screen, &Screen::wheelTurned, this, &ScreenOverlay::noteScroll);
    // Counts of changed words go at once; the painting started below publishes the new ones later,
    // if there is a reading.
    connect(&m_model, &ScanModel::termsChanged, this, &ScreenOverlay::dropCountsOfChangedWords);
    for (const auto signal :
         {&ScanModel::termsChanged, &ScanModel::optionsChanged, &ScanModel::customColorsChanged})
        connect(&m_model, signal, this, [this] { paint(); });
}

ScreenOverlay::~ScreenOverlay()
{
    // Waiting coroutines hold tokens that outlive these sources, so they can still learn that the
    // object is gone.
    m_lifetime.request_stop();
    m_currentScan.request_stop();
    m_currentPainting.request_stop();
}

void ScreenOverlay::start()
{
    if (m_isOn)
        return;
    if (!m_screen.isAvailable()) {
        explainPermission();
        return;
    }

    m_isOn = true;
    m_trackTimer = m_clock.repeat(trackInterval, [this] { track(); });
    m_scanTimer = m_clock.repeat(scanInterval, [this] { scanIfNeeded(); });
    m_screen.startWatchingWheel();
    publish(lookingForWords, {});
    track();
}

void ScreenOverlay::stop()
{
    m_isOn = false;
    m_trackTimer.reset();
    m_scanTimer.reset();
    m_screen.stopWatchingWheel();
    // This also drops the reading, so words edited while the overlay is off start no painting.
    loseTarget();
    publish({}, {});
}

void ScreenOverlay::toggle()
{
    if (m_isOn)
        stop();
    else
        start();
}

void ScreenOverlay::track()
{
    const std::optional<TrackedWindow> front = m_screen.frontWindow();
    if (!front) {
        loseTarget();
        // A window manager may start, or stop, at any time.
        if (!m_screen.tellsFrontWindow() && m_status != Wording::frontWindowUnknown)
            publish(Wording::frontWindowUnknown, m_termCounts);
        else if (m_screen.tellsFrontWindow() && m_status == Wording::frontWindowUnknown)
            publish(lookingForWords, m_termCounts);
        return;
    }

    const std::optional<TrackedWindow> previous = std::exchange(m_target, front);
    const bool isNew = !previous || previous->id != front->id;
    // Boxes are fractions of the window: at another size they would slide off their words.
    if (isNew || previous->frame.size() != front->frame.size()) {
        // A scan still under way keeps its own hold on the old camera, so replacing the member
        // does not disturb it.
        startAfresh();
        m_camera = m_screen.camera(*front); // a new size may come with a new scale
    }

    // Asked at every tick, since a compositor may come or go; an unchanged style costs no repaint.
    m_panel.view().setHighlightStyle(m_screen.hasCompositor() ? HighlightView::Style::translucent
                                                              : HighlightView::Style::outlined);
    if (m_panel.drawsOnSurface()) {
        m_panel.cover(front->frame.toRect());
    } else {
        m_screen.placeOver(m_panel, *front);
        m_panel.show();
        m_screen.keepAbove(m_panel.winId(), *front);
    }

    if (isNew) {
        qCDebug(overlayLog, "now following window %u of %s", front->id, qUtf8Printable(front->appName));
        scanIfNeeded();
    }
}

void ScreenOverlay::loseTarget()
{
    m_target.reset();
    m_camera.reset();
    m_panel.uncover();
    startAfresh();
}

void ScreenOverlay::noteScroll()
{
    m_lastScroll = m_clock.now();
    startAfresh();
}

/// The words have left their places, so the reading goes with the boxes, and the next picture is read in any
/// case.
void ScreenOverlay::clearHighlights()
{
    // Stopped first, or a painting on its way would put the old boxes back after they are cleared.
    supersede(m_currentPainting);
    m_reading.reset();
    m_changes = {};
    m_panel.view().setBoxes({});
}

/// Even a picture that is being read just now is out of date.
void ScreenOverlay::startAfresh()
{
    supersede(m_currentScan);
    clearHighlights();
}

void ScreenOverlay::scanIfNeeded()
{
    // Each wheel turn renews the time, so the pause runs from the last one: 350 ms after it a scan
    // still waits, at 351 ms it may start.
    const bool isScrolling = m_lastScroll && m_clock.now() - *m_lastScroll <= quietAfterScroll;
    if (!m_target || m_scanning || isScrolling)
        return;

    if (m_model.terms().isEmpty()) {
        m_panel.view().setBoxes({});
        publish("Add words in the Quorvel window", {});
        return;
    }
    scan();
}

QCoro::Task<> ScreenOverlay::scan()
{
    // Both tokens are taken before the first wait. Afterwards the object may be gone, or
    // m_currentScan may already be a new source whose token says nothing about this scan.
    const std::stop_token destroyed = m_lifetime.get_token();
    const std::stop_token outdated = m_currentScan.get_token();

    m_scanning = true;
    try {
        co_await readIfChanged(*m_target, outdated);
    } catch (const std::exception& error) {
        // Whatever failed, the next scan is to try again.
        qCCritical(overlayLog, "scan error: %s", error.what());
    } catch (...) {
        qCCritical(overlayLog, "scan error");
    }
    // Must come before any member is touched, m_scanning included.
    if (destroyed.stop_requested())
        co_return;
    m_scanning = false;

    // The window moved on while this scan held m_scanning, so the next is tried at once instead of
    // at the next tick; scanIfNeeded() still declines without a target or during a scroll.
    if (outdated.stop_requested()) {
        scanIfNeeded();
    } else if (!m_screen.isAvailable()) {
        stop();
        explainPermission();
    }
}

QCoro::Task<> ScreenOverlay::readIfChanged(TrackedWindow window, std::stop_token stop)
{
    const Screenshot screenshot = co_await inBackground([camera = m_camera] { return capture(*camera); });
    if (stop.stop_requested())
        co_return;
    const QImage picture = screenshot.picture;
    if (picture.isNull()) {
        qCDebug(overlayLog, "capture failed for window %u of %s", window.id, qUtf8Printable(window.appName));
        co_return;
    }

    const Change change = m_changes.examine(screenshot.fingerprint);
    if (change == Change::unchanged)
        co_return;
    // Not startAfresh(), which would stop this very scan. It also empties m_changes, so it has to
    // come before accept().
    if (change == Change::major)
        clearHighlights();

    auto reading
        = co_await inBackground([reader = m_reader, picture] { return tryReading(reader, picture); });
    qCDebug(overlayLog, "read %lld lines from %s (%d×%d)", reading ? reading->lines.size() : -1,
            qUtf8Printable(window.appName), picture.width(), picture.height());
    // A failed reading is not accepted, so this picture never becomes the one that later pictures
    // are compared with.
    if (stop.stop_requested() || !reading)
        co_return;

    m_reading = std::move(reading);
    m_changes.accept(screenshot.fingerprint);
    // Awaited, so that m_scanning stays set until the boxes are painted and an exception from the
    // matching reaches the handler in scan().
    co_await paint();
}

/// Matches the reading, if there is one, with the words as they are now.
QCoro::Task<> ScreenOverlay::paint()
{
    if (!m_reading)
        co_return;
    // When words change in quick succession, only the last painting gets through.
    supersede(m_currentPainting);
    const std::stop_token stop = m_currentPainting.get_token();

    const QList<HighlightBox> boxes = co_await inBackground(
        [reading = *m_reading, terms = m_model.terms(), options = m_model.options(),
         &engine = m_model.engine()] { return ScreenScanner::boxes(reading, terms, options, engine); });
    if (stop.stop_requested())
        co_return;

    m_panel.view().setColors(m_model.termColors());
    m_panel.view().setBoxes(boxes);
    // These are still the words that were matched, because a change of words would have stopped
    // this painting. Likewise the target is still set, as losing it stops the painting too.
    m_countedTerms = m_model.terms();
    m_countsApp = m_target->appName;
    qCDebug(overlayLog, "painted %lld boxes in %s", boxes.size(), qUtf8Printable(m_countsApp));
    publish(statusFor(boxes, m_countsApp), counts(boxes, m_countedTerms.size()));
}

/// Words are edited while Quorvel is in front and no window is read, so old counts would stand beside other
/// words.
void ScreenOverlay::dropCountsOfChangedWords()
{
    // If the counted words were a, b, c and are now a, x, c, only the first count stays. A word
    // added at the end leaves all the old counts.
    const auto firstChanged = std::ranges::mismatch(std::as_const(m_countedTerms), m_model.terms()).in1;
    publish(m_status, m_termCounts.mid(0, firstChanged - m_countedTerms.cbegin()));
}

void ScreenOverlay::publish(const QString& status, const QList<int>& termCounts)
{
    m_status = status;
    m_termCounts = termCounts;
    Q_EMIT changed();
}

void ScreenOverlay::explainPermission()
{
    m_dialogs.alert({.message = "Allow Quorvel to see your screen",
                     .informativeText = QString(Wording::screenReadingPurpose) + "\n\n" + m_screen.remedy()});
}

} // namespace quorvel
