/*
 * Lays pages out in a column, asks for pictures of the strips near the view and paints them over
 * white sheets. A new document or size goes through layOut(), which rebuilds the column and
 * restores the reader's place. Scrolling updates that place and repaints, and painting requests
 * the pictures. Each finished picture triggers another repaint. Layout is in logical pixels of the
 * content, strips in device pixels of their page.
 */
#include "ui/detail/PDFPreview.h"

#include "theme/Brand.h"
#include "theme/Shapes.h"

#include <QScrollBar>
#include <QtMath>

namespace quorvel {
namespace {

/// In widths of the view: enough to keep Letter and A4 pages in one piece.
constexpr double tallestStrip = 1.5;

// Rings are drawn from the widest to the narrowest, one pixel lower than the page, with opacity
// factors 0.15, 0.2, 0.3 and 0.6, so the shadow darkens towards the edge.
void paintSheet(QPainter& painter, const QRect& page)
{
    constexpr int shadowReach = 4;
    for (int reach = shadowReach; reach > 0; --reach) {
        fillRounded(painter, page.adjusted(-reach, 1 - reach, reach, 1 + reach), reach + 1,
                    withOpacity(Brand::cardShadow(), 0.6 / reach));
    }
    painter.fillRect(page.adjusted(-1, -1, 1, 1), Brand::hairline());
    painter.fillRect(page, Qt::white);
}

} // namespace

PDFPreview::PDFPreview(QWidget* parent)
    : ScrollView(parent)
{
    setAccessibleName("Highlighted Preview");
    addTopRule();
    connect(&m_pictures, &PagePictures::pictureReady, viewport(), qOverload<>(&QWidget::update));
}

void PDFPreview::setDocument(std::shared_ptr<const PreviewDocument> document)
{
    m_document = std::move(document);
    m_pictures.setDocument(m_document);
    layOut();
}

void PDFPreview::layOut()
{
    // Copied first, because changing the height or the scroll value can call scrollContentsBy(),
    // which overwrites m_place.
    const PageColumn::Place place = m_place;
    m_column = PageColumn(m_document ? m_document->pageSizes : QList<QSizeF>(), viewport()->width());
    setContentHeight(m_column.height());
    verticalScrollBar()->setValue(m_column.yOf(place));
    // Taken afresh from the offset, the place would drift by its rounding with every resize.
    m_place = place.page < pageCount() ? place : m_column.placeAt(scrollOffset());

    requestPictures();
    viewport()->update();
}

QList<PDFPreview::Strip> PDFPreview::stripsIn(const QRect& area) const
{
    if (pageCount() == 0)
        return {};

    QList<Strip> strips;
    const double scale = devicePixelRatioF();
    for (int page = m_column.pageAt(area.top()); page <= m_column.pageAt(area.bottom()); ++page) {
        const QSize pixels = m_column.pageRect(page).size() * scale;
        // At scale 2 and a view width of 400, a strip is 1200 device pixels high, so a page of
        // 3000 is cut into 1200, 1200 and 600.
        const int stripHeight = qCeil(tallestStrip * std::max(viewport()->width(), 1) * scale);
        // Skips strips that end above the area: 700 pixels into that page, 1400 / 1200 gives index
        // 1.
        const int first
            = qFloor(std::max(area.top() - m_column.pageRect(page).top(), 0) * scale) / stripHeight;
        for (int index = first; index * stripHeight < pixels.height(); ++index) {
            const QRect part
                = QRect(0, index * stripHeight, pixels.width(), stripHeight) & QRect(QPoint(), pixels);
            const Strip strip{page, index, m_column.pixelsPerPoint() * scale, part};
            if (rectOf(strip).top() > area.bottom())
                break;
            strips.append(strip);
        }
    }
    return strips;
}

QRectF PDFPreview::rectOf(const Strip& strip) const
{
    const double scale = devicePixelRatioF();
    return {m_column.pageRect(strip.page).topLeft() + QPointF(strip.pixels.topLeft()) / scale,
            QSizeF(strip.pixels.size()) / scale};
}

QRect PDFPreview::areaInView() const
{
    return viewport()->rect().translated(0, scrollOffset());
}

/// What is in view first, then what a turn of the wheel would bring.
void PDFPreview::requestPictures()
{
    const QRect view = areaInView();
    // The order is the order of rendering: in view, below, above. A strip that reaches into two
    // areas is listed twice, but is already done when its second entry is looked at.
    m_pictures.setWanted(stripsIn(view) + stripsIn(view.translated(0, view.height()))
                         + stripsIn(view.translated(0, -view.height())));
}

void PDFPreview::paintEvent(QPaintEvent*)
{
    // Here too, since the window may have moved to a screen of another scale.
    requestPictures();
    if (pageCount() == 0)
        return;

    QPainter painter(viewport());
    const QRect view = areaInView();
    // Widened so that the shadow of a sheet just outside the view is still painted. A tall sheet
    // is cut 12 pixels beyond the view, farther than its shadow reaches, so the cut edge does not
    // show.
    const QRect nearView = view.adjusted(0, -PageColumn::gap, 0, PageColumn::gap);
    for (int page = m_column.pageAt(nearView.top()); page <= m_column.pageAt(nearView.bottom()); ++page) {
        if (const QRect sheet = m_column.pageRect(page) & nearView; !sheet.isEmpty())
            paintSheet(painter, sheet.translated(-view.topLeft()));
    }
    for (const Strip& strip : stripsIn(view)) {
        const QImage picture = m_pictures.picture(strip);
        // Smoothing is for a picture that has to be stretched because it was made at another size.
        // A null picture draws nothing and leaves the white sheet.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, picture.size() != strip.pixels.size());
        painter.drawImage(rectOf(strip).translated(-view.topLeft()), picture);
    }
}

void PDFPreview::resizeEvent(QResizeEvent*)
{
    layOut();
}

void PDFPreview::scrollContentsBy(int, int)
{
    m_place = m_column.placeAt(scrollOffset());
    viewport()->update();
}

} // namespace quorvel
