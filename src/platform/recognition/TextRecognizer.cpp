#include "platform/recognition/TextRecognizer.h"

#include "platform/recognition/Bands.h"
#include "platform/recognition/Ink.h"
#include "platform/recognition/Lines.h"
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

struct Recipe {
    double enlargement = 1;
    int backgroundRadius = 0; ///< pixels
    int priority = 0;
};

Recipe recipeFor(const QImage& picture, PictureKind kind)
{
    if (kind == PictureKind::page)
        return {.enlargement = 1, .backgroundRadius = 15, .priority = 0};
    const double ratio = picture.devicePixelRatio();
    return {.enlargement = std::max(2 / ratio, 1.0), .backgroundRadius = qRound(11 * ratio), .priority = 1};
}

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

QList<Row> readBand(const QImage& grey, const Band& band, const Recipe& recipe)
{
    thread_local Tesseract tesseract;

    QImage ink = inkOnWhite(grey, band.top(), band.bottom(), recipe.backgroundRadius);
    band.eraseNeighbours(ink);
    if (recipe.enlargement > 1) {
        ink = ink.scaled(ink.size() * recipe.enlargement, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_Grayscale8);
    }

    QList<Row> rows = tesseract.read(ink);
    const QTransform toPicture
        = QTransform::fromTranslate(0, band.top()).scale(1 / recipe.enlargement, 1 / recipe.enlargement);
    for (Row& row : rows) {
        for (Word& word : row) {
            word.box = toPicture.mapRect(word.box);
            word.baseline = toPicture.map(QPointF(0, word.baseline)).y();
        }
    }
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
    const Recipe recipe = recipeFor(picture, kind);
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);

    // Not QFuture: waiting for one may run its work on the waiting thread, which would add a recogniser.
    std::vector<std::future<QList<Row>>> readings;
    for (const Band& band : Band::cut(grey, recognizers().maxThreadCount())) {
        const auto task = std::make_shared<std::packaged_task<QList<Row>()>>(
            [=] { return readBand(grey, band, recipe); });
        readings.push_back(task->get_future());
        recognizers().start([task] { (*task)(); }, recipe.priority);
    }

    QList<Row> rows;
    for (auto& reading : readings)
        rows += reading.get();
    return linesOf(rows, grey.size());
}

} // namespace quorvel
