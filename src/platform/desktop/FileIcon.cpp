/*
 * Gives a file name its icon: the MIME type is told from the name, the icon theme is asked first,
 * and a drawn sheet in a colour for the type stands in when the theme has none. Results are kept
 * for each theme and type, so many files of one kind share one icon.
 */
#include "platform/desktop/FileIcon.h"

#include <QHash>
#include <QIconEngine>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>

namespace quorvel {
namespace {

/// A sheet with a folded corner and a few lines of writing, in the colour that goes with a kind of file.
class SheetIcon : public QIconEngine {
public:
    explicit SheetIcon(const QColor& color)
        : m_color(color)
    {
    }

    // QIcon calls this when it needs an engine of its own, and then owns the result.
    QIconEngine* clone() const override { return new SheetIcon(m_color); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        // A new pixmap's content is undefined, so without this the area around the sheet could
        // show garbage.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, picture.rect(), mode, state);
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        // Drawn on a grid that falls on whole pixels at the two sizes in use, 18 and 36.
        constexpr double grid = 18;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // From here on one unit is an 18th of the rectangle: 1 pixel at size 18, 2 pixels at 36.
        painter->scale(rect.width() / grid, rect.height() / grid);

        QPainterPath sheet;
        sheet.moveTo(11, 0);
        sheet.lineTo(16, 5);
        // Angles run counterclockwise from three o'clock, so the negative sweeps go clockwise
        // around the sheet. Each arc rounds a corner with radius 2 and is joined to the previous
        // point by a straight line. The sheet spans 2 to 16 across and 0 to 18 down.
        sheet.arcTo(12, 14, 4, 4, 0, -90);
        sheet.arcTo(2, 14, 4, 4, -90, -90);
        sheet.arcTo(2, 0, 4, 4, 180, -90);
        painter->fillPath(sheet, m_color);

        QPainterPath fold;
        fold.moveTo(11, 0);
        fold.arcTo(11, 2, 3, 3, 180, 90);
        fold.lineTo(16, 5);
        // Translucent white lightens whatever colour lies beneath, so the fold needs no shade for
        // each type.
        painter->fillPath(fold, QColor(255, 255, 255, 130));

        painter->setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::RoundCap));
        // A pen 1 wide centred on 8.5 covers 8 to 9, a whole row at size 18.
        painter->drawLines(
            QList<QLineF>{{5.5, 8.5, 12.5, 8.5}, {5.5, 11.5, 12.5, 11.5}, {5.5, 14.5, 9.5, 14.5}});
        painter->restore();
    }

private:
    QColor m_color;
};

// The first match wins. Types that fit no case get the grey at the end.
QColor sheetColor(const QMimeType& type)
{
    if (type.inherits("application/pdf"))
        return QColor(0xE0564B);
    if (type.inherits("text/html"))
        return QColor(0xE8923A);
    if (type.genericIconName() == "x-office-spreadsheet" || type.inherits("text/csv"))
        return QColor(0x3FA36B);
    if (type.genericIconName() == "x-office-document")
        return QColor(0x4382D8);
    return QColor(0x85939B);
}

QIcon iconOf(const QMimeType& type)
{
    // The exact type's icon is preferred to that of its broader kind.
    for (const QString& name : {type.iconName(), type.genericIconName()}) {
        // Unlike fromTheme(), this does not take "text" for "text-html".
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    return QIcon(new SheetIcon(sheetColor(type)));
}

} // namespace

QIcon fileIcon(const QString& fileName)
{
    // Shared by all callers without a lock, so keep calls on the main thread.
    static QHash<QString, QIcon> icons;

    // Matching by extension never reads the file, which need not exist.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    // The theme's name is part of the key, so after a change of theme icons are looked up afresh.
    // A new key inserts a null icon, which the next step fills in place through the reference.
    QIcon& icon = icons[QIcon::themeName() + '/' + type.name()];
    if (icon.isNull())
        icon = iconOf(type);
    return icon;
}

} // namespace quorvel
