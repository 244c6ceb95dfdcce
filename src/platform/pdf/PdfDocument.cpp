#include "platform/pdf/PdfDocument.h"

#include "platform/LentFiles.h"
#include "platform/WorkProgress.h"
#include "platform/pdf/PageTextReader.h"

#include <QFileInfo>
#include <QTransform>

// Poppler's core rather than its Qt binding, which hides where a page's boxes lie and copies the whole
// cross-reference table for every page that it reads.
#include <ErrorCodes.h>
#include <GfxState.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <Stream.h>
#include <goo/gfile.h>
#include <splash/SplashBitmap.h>

#include <mutex>

namespace quorvel {
namespace {

constexpr double pointsPerInch = 72;
/// Poppler ends the process when it cannot have the memory that it asks for.
constexpr double maxRenderedPixels = 256e6;

void startPoppler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        globalParams = std::make_unique<GlobalParams>();
        globalParams->setErrQuiet(true);
        setErrorCallback([](ErrorCategory, Goffset, const char*) {});

        // The first graphics state makes the colour profiles that all share, and takes no lock for it.
        const PDFRectangle box(0, 0, 1, 1);
        const GfxState first(pointsPerInch, pointsPerInch, &box, 0, true);
    });
}

QRectF toRect(const PDFRectangle& box)
{
    return {QPointF(box.x1, box.y1), QPointF(box.x2, box.y2)};
}

QImage toImage(std::unique_ptr<SplashBitmap> bitmap)
{
    if (!bitmap->getDataPtr())
        return {};
    SplashBitmap* const owned = bitmap.release();
    const auto dispose = [](void* pointer) { delete static_cast<SplashBitmap*>(pointer); };
    return QImage(owned->getDataPtr(), owned->getWidth(), owned->getHeight(), owned->getRowSize(),
                  QImage::Format_RGB32, dispose, owned);
}

} // namespace

PdfError::PdfError(Reason reason)
    : Error(reason == Reason::locked ? "The PDF is password-protected." : "The PDF couldn't be read.")
    , m_reason(reason)
{
}

QSizeF PdfPageGeometry::shownSize() const
{
    return rotation % 180 == 0 ? cropBox.size() : cropBox.size().transposed();
}

QRectF PdfPageGeometry::toPageSpace(const QRectF& fractions) const
{
    const QTransform unturned = QTransform().translate(0.5, 0.5).rotate(-rotation).translate(-0.5, -0.5);
    const QRectF upright = unturned.mapRect(fractions);
    return {cropBox.x() + upright.x() * cropBox.width(),
            cropBox.y() + (1 - upright.bottom()) * cropBox.height(), upright.width() * cropBox.width(),
            upright.height() * cropBox.height()};
}

QList<QRectF> PdfPageText::lineRects(qsizetype start, qsizetype end) const
{
    QList<QRectF> rects(1);
    for (qsizetype index = std::max<qsizetype>(start, 0); index < std::min(end, text.size()); ++index) {
        if (text[index] == '\n')
            rects.emplace_back();
        else
            rects.last() |= characterBoxes[index];
    }
    rects.removeIf([](const QRectF& rect) { return rect.isEmpty(); });
    return rects;
}

struct PdfDocument::Source {
    QByteArray data;               ///< what `document` reads from, unless it reads a file
    std::unique_ptr<GooFile> file; ///< or this
    std::unique_ptr<PDFDoc> document;

    Page* page(int index) const
    {
        return index >= 0 && index < document->getNumPages() ? document->getPage(index + 1) : nullptr;
    }
};

PdfDocument PdfDocument::fromFile(const QString& path)
{
    // Opening a pipe or a device could block for ever.
    if (!QFileInfo(path).isFile())
        throw PdfError(PdfError::Reason::unreadable);

    const int descriptor = LentFiles::open(path);
    if (descriptor < 0)
        throw PdfError(PdfError::Reason::unreadable);
    startPoppler();
    auto source = std::make_unique<Source>();
    source->file = GooFile::open(descriptor);
    source->document = std::make_unique<PDFDoc>(
        new FileStream(source->file.get(), 0, false, source->file->size(), Object(objNull)));
    return PdfDocument(std::move(source));
}

PdfDocument PdfDocument::fromData(const QByteArray& data)
{
    startPoppler();
    auto source = std::make_unique<Source>();
    source->data = data;
    source->document
        = std::make_unique<PDFDoc>(new MemStream(source->data.constData(), 0, data.size(), Object(objNull)));
    return PdfDocument(std::move(source));
}

PdfDocument::PdfDocument(std::unique_ptr<Source> source)
    : m_source(std::move(source))
{
    if (!m_source->document->isOk()) {
        const bool locked = m_source->document->getErrorCode() == errEncrypted;
        throw PdfError(locked ? PdfError::Reason::locked : PdfError::Reason::unreadable);
    }
}

PdfDocument::PdfDocument(PdfDocument&&) noexcept = default;
PdfDocument& PdfDocument::operator=(PdfDocument&&) noexcept = default;
PdfDocument::~PdfDocument() = default;

int PdfDocument::pageCount() const
{
    return m_source->document->getNumPages();
}

PdfPageGeometry PdfDocument::geometry(int page) const
{
    const Page* const found = m_source->page(page);
    if (!found)
        return {};
    // Poppler draws a page upright when its rotation is not a quarter turn.
    const int rotation = found->getRotate() % 90 == 0 ? found->getRotate() : 0;
    return {toRect(*found->getMediaBox()), toRect(*found->getCropBox()), rotation};
}

PdfPageText PdfDocument::pageText(int page) const
{
    Page* const found = m_source->page(page);
    PdfPageText text = found ? readPageText(*found, geometry(page)) : PdfPageText{};
    WorkProgress::tick();
    return text;
}

QImage PdfDocument::render(int page, double pixelsPerPoint, Annotations annotations) const
{
    const QSizeF size = geometry(page).shownSize() * pixelsPerPoint;
    if (size.isEmpty() || !(std::ceil(size.width()) * std::ceil(size.height()) < maxRenderedPixels))
        return {};
    return renderPart(page, pixelsPerPoint, QRect(QPoint(), size.toSize().expandedTo({1, 1})), annotations);
}

QImage PdfDocument::renderPart(int page, double pixelsPerPoint, const QRect& pixels,
                               Annotations annotations) const
{
    if (geometry(page).shownSize().isEmpty() || pixels.isEmpty()
        || static_cast<double>(pixels.width()) * pixels.height() >= maxRenderedPixels)
        return {};

    SplashColor white = {0xff, 0xff, 0xff, 0xff};
    SplashOutputDev device(splashModeXBGR8, sizeof(QRgb), /* reverseVideo */ false, white);
    device.setFontAntialias(true);
    device.setVectorAntialias(true);
    device.setFreeTypeHinting(false, false);
    device.startDoc(m_source->document.get());

    const double resolution = pixelsPerPoint * pointsPerInch;
    const auto isShown
        = [](Annot*, void* choice) { return *static_cast<Annotations*>(choice) == Annotations::shown; };
    m_source->page(page)->displaySlice(&device, resolution, resolution, 0, /* useMediaBox */ false,
                                       /* crop */ true, pixels.x(), pixels.y(), pixels.width(),
                                       pixels.height(),
                                       /* printing */ false, nullptr, nullptr, isShown, &annotations);
    WorkProgress::tick();
    return toImage(std::unique_ptr<SplashBitmap>(device.takeBitmap()));
}

} // namespace quorvel
