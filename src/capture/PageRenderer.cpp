#include "capture/PageRenderer.h"

#include "capture/CaptureError.h"
#include "platform/Background.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfSlicer.h"
#include "platform/web/PrintLayout.h"

#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QTimer>

#include <cmath>

namespace quorvel {
namespace {

constexpr QSize windowSize(1280, 900);
constexpr double smallestScrollStep = 300;
constexpr double greatestHeight = 60000;
constexpr double sliceHeight = 8000;

constexpr double progressWhenLoaded = 0.4;
constexpr double progressWhenScrolled = 0.8;
constexpr double progressWhenExported = 0.95;

constexpr auto cameOutEmpty = "The page came out empty.";
constexpr auto tookTooLong = "The page took too long to read, so its capture was stopped.";

constexpr auto pageHeight
    = "Math.max(document.documentElement.scrollHeight, document.body ? document.body.scrollHeight : 0)";

// A style element would be refused under a strict Content-Security-Policy; an adopted sheet is not.
constexpr auto flatteningScript = R"js(
const isSoft = value => !!value && value.includes('gradient');
const isFading = style => isSoft(style.maskImage) || isSoft(style.webkitMaskImage)
    || (style.backgroundImage || '').includes('radial-gradient');

const sheet = new CSSStyleSheet();
sheet.replaceSync(`
    .qv-flat, .qv-flat-b::before, .qv-flat-a::after {
        mask: none !important; -webkit-mask: none !important; background-image: none !important;
    }`);
document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];

const marks = [];
for (const element of document.querySelectorAll('*')) {
    for (const [pseudo, mark] of [[null, 'qv-flat'], ['::before', 'qv-flat-b'], ['::after', 'qv-flat-a']]) {
        if (isFading(getComputedStyle(element, pseudo)))
            marks.push([element, mark]);
    }
}
for (const [element, mark] of marks)
    element.classList.add(mark);
)js";

QString pauseScript(std::chrono::milliseconds pause)
{
    return QString("await new Promise(r => setTimeout(r, %1));\n").arg(pause.count());
}

QString scrollScript(double y, std::chrono::milliseconds pause)
{
    // A page that asks for smooth scrolling would still be on its way when the pause is over.
    return QString("window.scrollTo({left: 0, top: %1, behavior: 'instant'});\n").arg(y) + pauseScript(pause);
}

void requireSuccess(WebPage::Load load)
{
    if (load == WebPage::Load::download)
        throw CaptureError(
            "This address is a file, not a web page. Download it and add it to the documents.");
    if (load == WebPage::Load::failed)
        throw CaptureError("The page didn’t load. Check the address and your connection.");
}

QCoro::Task<QJsonValue> runIgnoringFailure(WebPage& page, QString script)
{
    try {
        co_return co_await page.run(std::move(script));
    } catch (const Error&) {
        co_return QJsonValue();
    }
}

/// Follows a page that grows on the way. The page's answers are not trusted to bring the end nearer.
QCoro::Task<> scrollThrough(WebPage& page, std::chrono::milliseconds pause, RenderObserver report)
{
    const QString answer = QString("return [%1, Math.max(300, window.innerHeight * 0.8)];").arg(pageHeight);
    for (double y = 0;;) {
        const QJsonArray numbers = (co_await page.run(scrollScript(y, pause) + answer)).toArray();
        if (numbers.size() != 2 || !numbers[0].isDouble() || !numbers[1].isDouble())
            co_return;
        const double height = std::min(numbers[0].toDouble(), greatestHeight);
        y += std::max(numbers[1].toDouble(), smallestScrollStep);
        report(RenderPhase::reading,
               std::lerp(progressWhenLoaded, progressWhenScrolled, std::min(y / std::max(height, 1.0), 1.0)));
        if (y >= height)
            co_return;
    }
}

/// A page may slow its own timers down to just inside the time limit of every script.
std::chrono::milliseconds deadline(const RenderTiming& timing)
{
    const auto mostScrollSteps = static_cast<int>(std::ceil(greatestHeight / smallestScrollStep));
    return timing.limits.load + timing.afterLoading + mostScrollSteps * timing.afterScrolling
        + timing.atTheTop + timing.afterFlattening + timing.margin;
}

} // namespace

QCoro::Task<RenderedPage> renderPage(QUrl url, RenderTiming timing, RenderObserver observer,
                                     std::stop_token stop)
{
    const RenderObserver report = [observer, stop](RenderPhase phase, double progress) {
        if (observer && !stop.stop_requested())
            observer(phase, progress);
    };
    WebPage page(windowSize, timing.limits);
    const std::stop_callback abortOnStop(stop, [&page] { page.abort("The capture was stopped."); });
    QTimer endOfTime;
    endOfTime.setSingleShot(true);
    endOfTime.callOnTimeout([&page] { page.abort(tookTooLong); });
    endOfTime.start(deadline(timing));

    const auto following = QObject::connect(&page, &WebPage::loadProgressed, [&report](double fraction) {
        report(RenderPhase::loading, progressWhenLoaded * fraction);
    });
    const WebPage::Load load = co_await page.load(url);
    QObject::disconnect(following);
    report(RenderPhase::loading, progressWhenLoaded);
    requireSuccess(load);

    report(RenderPhase::reading, progressWhenLoaded);
    co_await QCoro::sleepFor(timing.afterLoading);
    requireSuccess(co_await page.followRedirection());
    co_await runIgnoringFailure(page, PrintLayout::unrolling());
    co_await scrollThrough(page, timing.afterScrolling, report);
    const QString returnHeight = QString("return %1;").arg(pageHeight);
    const QJsonValue heightAtTop = co_await page.run(scrollScript(0, timing.atTheTop) + returnHeight);
    report(RenderPhase::reading, progressWhenScrolled);

    const QString title = (co_await runIgnoringFailure(page, "return document.title;")).toString();
    co_await runIgnoringFailure(page, PrintLayout::plainText());
    const QJsonValue flattenedHeight = co_await runIgnoringFailure(
        page, flatteningScript + pauseScript(timing.afterFlattening) + returnHeight);
    requireSuccess(co_await page.followRedirection());

    report(RenderPhase::saving, progressWhenScrolled);
    const double height = std::max(heightAtTop.toDouble(windowSize.height()), flattenedHeight.toDouble());
    if (height <= 0)
        throw CaptureError(cameOutEmpty);
    const QSizeF size(windowSize.width(), std::ceil(std::min(height, greatestHeight)));
    const QByteArray sheet = co_await page.exportPdf(static_cast<int>(size.height()));
    const QByteArray pdf = co_await inBackground([sheet, size] {
        try {
            return slicePdf(sheet, size, sliceHeight);
        } catch (const PdfError&) {
            throw CaptureError(cameOutEmpty);
        }
    });
    report(RenderPhase::saving, progressWhenExported);
    co_return RenderedPage{pdf, title};
}

} // namespace quorvel
