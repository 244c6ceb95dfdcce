/*
 * Turns SVG drawings from the application's resources into tinted pixmaps, for direct painting,
 * for icons and for a small widget. Direct painting and icon painting meet in paintDrawing(),
 * which chooses size and position in device pixels and gets the picture from rendered(). That
 * function keeps its results in QPixmapCache, which the whole application shares. Colours arrive
 * as functions and are resolved when something is painted, so an icon made earlier can take on a
 * new colour.
 */
#include "theme/Symbols.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <algorithm>

namespace quorvel {

namespace {

// The name of the symbol's SVG file, without folder or suffix. It often differs from the
// enumerator, as with lock and "lock-fill", so it can't be derived. A new Symbol needs a case
// here, since running past the switch is undefined behaviour.
const char* fileName(Symbol symbol)
{
    // clang-format off
    switch (symbol) {
    case Symbol::arrowLeft: return "arrow-left";
    case Symbol::arrowRight: return "arrow-right";
    case Symbol::arrowUp: return "arrow-up";
    case Symbol::checkmark: return "checkmark";
    case Symbol::chevronDown: return "chevron-down";
    case Symbol::chevronRight: return "chevron-right";
    case Symbol::chevronUp: return "chevron-up";
    case Symbol::computer: return "display";
    case Symbol::document: return "file-earmark";
    case Symbol::documentArrowDown: return "file-earmark-arrow-down";
    case Symbol::documentArrowDownFilled: return "file-earmark-arrow-down-fill";
    case Symbol::documentMagnifier: return "document-magnifier";
    case Symbol::exclamationCircle: return "exclamation-circle";
    case Symbol::folder: return "folder";
    case Symbol::folderFilled: return "folder-fill";
    case Symbol::folderPlus: return "folder-plus";
    case Symbol::globe: return "globe";
    case Symbol::grid: return "grid";
    case Symbol::halfFilledCircle: return "circle-half";
    case Symbol::highlighter: return "highlighter";
    case Symbol::list: return "list-ul";
    case Symbol::lock: return "lock-fill";
    case Symbol::moon: return "moon";
    case Symbol::paneFilled: return "pane-filled";
    case Symbol::paneSplit: return "pane-split";
    case Symbol::plus: return "plus-lg";
    case Symbol::printer: return "printer";
    case Symbol::removeCircle: return "x-circle-fill";
    case Symbol::share: return "box-arrow-up";
    case Symbol::sun: return "sun";
    case Symbol::textMagnifier: return "text-magnifier";
    case Symbol::trash: return "trash3";
    case Symbol::warning: return "exclamation-triangle";
    case Symbol::warningFilled: return "exclamation-triangle-fill";
    case Symbol::window: return "window";
    case Symbol::windowPointer: return "window-pointer";
    }
    // clang-format on
    Q_UNREACHABLE();
}

QString pathOf(Symbol symbol)
{
    return QString(":/symbols/%1.svg").arg(fileName(symbol));
}

/// The drawing at `path`, in its own colours when `color` is invalid.
QPixmap rendered(const QString& path, int pixels, const QColor& color)
{
    const QString key = QString("%1 %2 %3").arg(path).arg(pixels).arg(color.rgba());
    QPixmap pixmap;
    // A size of zero or less gives a null pixmap before an image is made, as no painter can work
    // on an empty one. On a hit, find() has filled the pixmap.
    if (pixels <= 0 || QPixmapCache::find(key, &pixmap))
        return pixmap;

    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(path).render(&painter);
    if (color.isValid()) {
        // SourceIn keeps the alpha of what is already drawn and replaces its colour, so smooth
        // edges stay smooth and the drawing's own colours vanish.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    painter.end();

    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void paintDrawing(QPainter& painter, const QRectF& rect, const QString& path, const QColor& color)
{
    const double scale = painter.device()->devicePixelRatio();
    const int pixels = qRound(std::min(rect.width(), rect.height()) * scale);
    // On whole device pixels, or the thin lines would blur.
    const QPoint corner = (rect.center() * scale - QPointF(pixels, pixels) / 2).toPoint();
    const QPixmap pixmap = rendered(path, pixels, color);
    // Back from device pixels to the painter's units. A rectangle of 20 by 14 at the origin, at
    // scale 2, gives 28 pixels and the corner (6, 0), so the picture lands at (3, 0) with a side
    // of 14.
    painter.drawPixmap(QRectF(QPointF(corner) / scale, QSizeF(pixels, pixels) / scale), pixmap,
                       pixmap.rect());
}

// Lets QIcon draw from the SVG at whatever size is asked for, instead of scaling stored pixmaps.
class DrawingIconEngine : public QIconEngine {
public:
    DrawingIconEngine(QString path, DynamicColor color)
        : m_path(std::move(path))
        , m_color(std::move(color))
    {
    }

    QIconEngine* clone() const override { return new DrawingIconEngine(m_path, m_color); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // Nominal sizes, as the drawing scales freely. They are square, by which the menus tell
        // symbols from wide pictures.
        return {{16, 16}, {22, 22}, {32, 32}, {64, 64}, {128, 128}};
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        paintDrawing(*painter, rect, m_path, colorFor(mode));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // The smaller side counts, so a request for 32 by 20 returns 20 by 20.
        return rendered(m_path, std::min(size.width(), size.height()), colorFor(mode));
    }

private:
    QColor colorFor(QIcon::Mode mode) const
    {
        // Without a colour function the invalid colour makes rendered() leave the drawing as it
        // is, in each mode, so such an icon doesn't change when disabled or selected.
        if (!m_color)
            return {};
        if (mode == QIcon::Disabled)
            return Brand::tertiary();
        return mode == QIcon::Selected ? Brand::onTint() : m_color();
    }

    QString m_path;
    DynamicColor m_color;
};

} // namespace

void paintSymbol(QPainter& painter, const QRectF& rect, Symbol symbol, const QColor& color)
{
    paintDrawing(painter, rect, pathOf(symbol), color);
}

QIcon symbolIcon(Symbol symbol, DynamicColor color)
{
    // QIcon takes ownership of the engine.
    return QIcon(new DrawingIconEngine(pathOf(symbol), std::move(color)));
}

QIcon applicationIcon()
{
    // A null colour function keeps the icon's own colours.
    return QIcon(new DrawingIconEngine(":/quorvel.svg", nullptr));
}

SymbolView::SymbolView(Symbol symbol, int side, DynamicColor color, QWidget* parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_color(std::move(color))
{
    setFixedSize(side, side);
}

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Called without a test, so unlike an icon's colour function this one must not be empty.
    paintSymbol(painter, rect(), m_symbol, m_color());
}

} // namespace quorvel
