/*
 * Measures, draws and words a capsule with a window symbol and a count. size() and paint() share
 * the same padding, symbol side, spacing and font, so a change to one of these reaches both. A
 * count of zero is still drawn, in paler colours.
 */
#include "ui/sidebar/ScreenCount.h"

#include "theme/Fonts.h"
#include "theme/Shapes.h"
#include "theme/Symbols.h"

namespace quorvel {

namespace {

constexpr QMargins padding(6, 1, 6, 2);
constexpr int symbolSide = 10;
constexpr int spacing = 3;

QFont countFont()
{
    return Fonts::caption(QFont::DemiBold);
}

QString inApp(const QString& app)
{
    return app.isEmpty() ? QString() : " in " + app;
}

} // namespace

QSize ScreenCount::size() const
{
    // Adds 25 to the width of the digits: 6 on either side, 10 for the symbol and 3 between symbol
    // and digits.
    return textSize(QString::number(count), countFont()).grownBy(padding) + QSize(symbolSide + spacing, 0);
}

void ScreenCount::paint(QPainter& painter, const QRect& rect) const
{
    fillRounded(painter, rect, capsuleRadius, withOpacity(Brand::teal(), count != 0 ? 0.13 : 0.06));

    const QColor color = count != 0 ? Brand::teal() : Brand::secondary();
    const QRect symbol(rect.left() + padding.left(), rect.top(), symbolSide, rect.height());
    paintSymbol(painter, symbol, Symbol::window, color);
    // The digits start 19 pixels from the left edge, after padding, symbol and spacing.
    drawTextLine(painter, rect.adjusted(padding.left() + symbolSide + spacing, 0, 0, 0),
                 QString::number(count), countFont(), color);
}

QString ScreenCount::toolTip() const
{
    return "Matches on screen" + inApp(app);
}

QString ScreenCount::description() const
{
    return QString::number(count) + " on screen" + inApp(app);
}

} // namespace quorvel
