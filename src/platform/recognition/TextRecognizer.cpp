#include "platform/recognition/TextRecognizer.h"

#include "platform/recognition/Bands.h"
#include "platform/recognition/Ink.h"
#include "platform/recognition/Lines.h"
#include "platform/recognition/Patches.h"
#include "platform/recognition/Tesseract.h"

#include <QThreadPool>

#include <future>
#include <vector>

namespace quorvel {
namespace {

using namespace recognition;

constexpr int maxRecognizers = 4;
/// A recogniser holds tens of megabytes, which it gives back after so long without work.
constexpr int idleMilliseconds = 120'000;

/// Pictures are measured by their scale: their pixels for each of an ordinary screen. Print at 200 dots per
/// inch is as large as screen text at this one, which suits the recogniser.
constexpr double pageScale = 2;

// Pixels of an ordinary screen.
constexpr double tallestPlainPatch = 70;
constexpr double patchMargin = 6;

constexpr double bestLineHeight = 30; ///< pixels
constexpr double mostEnlargement = 2;

QThreadPool& recognizers()
{
    // Never destroyed: by then the library has taken down what its instances share.
    static QThreadPool* const pool = [] {
        auto* const made = new QThreadPool;
        made->setMaxThreadCount(std::min(maxRecognizers, QThread::idealThreadCount()));
        made->setExpiryTimeout(idleMilliseconds);
        return made;
    }();
    return *pool;
}

void transform(QList<Row>& rows, const QTransform& mapping)
{
    for (Row& row : rows) {
        for (Word& word : row) {
            word.box = mapping.mapRect(word.box);
            word.baseline = mapping.map(QPointF(0, word.baseline)).y();
        }
    }
}

/// The patch with white around it.
QImage framed(const QImage& ink, const QRect& patch, int margin)
{
    QImage picture(patch.size().grownBy({margin, margin, margin, margin}), ink.format());
    picture.fill(Qt::white);
    for (int y = 0; y < patch.height(); ++y)
        std::copy_n(ink.constScanLine(patch.top() + y) + patch.left(), patch.width(),
                    picture.scanLine(margin + y) + margin);
    return picture;
}

/// Given a whole window, the recogniser's own layout analysis loses letters and lines, so it gets a patch at
/// a time.
QList<Row> readPatch(const QImage& ink, const QRect& patch, double scale)
{
    thread_local Tesseract tesseract;

    const bool isPlain = patch.height() <= tallestPlainPatch * scale;
    const double enlargement
        = std::clamp(isPlain ? bestLineHeight / patch.height() : pageScale / scale, 1.0, mostEnlargement);
    const QRect withSoftEdges = patch.adjusted(-1, -1, 1, 1) & ink.rect();
    const int margin = qRound(patchMargin * scale);
    QImage picture = framed(ink, withSoftEdges, margin);
    picture = picture.scaled(picture.size() * enlargement, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_Grayscale8);

    QList<Row> rows
        = tesseract.read(picture, isPlain ? Tesseract::Layout::plain : Tesseract::Layout::unknown);
    transform(rows,
              QTransform::fromTranslate(withSoftEdges.x() - margin, withSoftEdges.y() - margin)
                  .scale(1 / enlargement, 1 / enlargement));
    return rows;
}

QList<Row> readBand(const QImage& grey, const Band& band, double scale)
{
    QImage ink = inkOnWhite(grey, band.top(), band.bottom(), scale);
    band.eraseNeighbours(ink);

    QList<Row> rows;
    for (const QRect& patch : patchesOf(ink, scale))
        rows += readPatch(ink, patch, scale);
    transform(rows, QTransform::fromTranslate(0, band.top()));
    return rows;
}

} // namespace

std::optional<QRectF> RecognizedText::boundingBox(qsizetype start, qsizetype end) const
{
    if (start < 0 || end > characterBoxes.size())
        return std::nullopt;
    QRectF bounds;
    for (qsizetype index = start; index < end; ++index)
        bounds |= characterBoxes[index];
    return bounds.isEmpty() ? std::nullopt : std::optional(bounds);
}

QList<RecognizedText> recognizeText(const QImage& picture, PictureKind kind)
{
    const double scale = kind == PictureKind::page ? pageScale : std::max(picture.devicePixelRatio(), 1.0);
    const int priority = kind == PictureKind::screen ? 1 : 0;
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);

    // Not QFuture: waiting for one may run its work on the waiting thread, which would add a recogniser.
    std::vector<std::future<QList<Row>>> readings;
    for (const Band& band : Band::cut(grey, recognizers().maxThreadCount())) {
        const auto task
            = std::make_shared<std::packaged_task<QList<Row>()>>([=] { return readBand(grey, band, scale); });
        readings.push_back(task->get_future());
        recognizers().start([task] { (*task)(); }, priority);
    }

    QList<Row> rows;
    for (auto& reading : readings)
        rows += reading.get();
    return linesOf(rows, grey.size());
}

} // namespace quorvel
