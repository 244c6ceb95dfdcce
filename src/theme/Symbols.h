#pragma once

#include "theme/Brand.h"

#include <QIcon>
#include <QWidget>

namespace quorvel {

enum class Symbol {
    arrowLeft,
    arrowRight,
    arrowUp,
    checkmark,
    chevronDown,
    chevronRight,
    chevronUp,
    computer,
    document,
    documentArrowDown,
    documentArrowDownFilled,
    documentMagnifier,
    exclamationCircle,
    folder,
    folderFilled,
    folderPlus,
    globe,
    grid,
    halfFilledCircle,
    highlighter,
    list,
    lock,
    moon,
    paneFilled,
    paneSplit,
    plus,
    printer,
    removeCircle,
    share,
    sun,
    textMagnifier,
    trash,
    warning,
    warningFilled,
    window,
    windowPointer,
};

/// Paints the symbol in the largest square that fits the middle of `rect`.
void paintSymbol(QPainter& painter, const QRectF& rect, Symbol symbol, const QColor& color);

/// For buttons, menus and the tray: sharp at any size, and it follows the appearance.
QIcon symbolIcon(Symbol symbol, DynamicColor color = Brand::primary);

QIcon applicationIcon();

/// A symbol on its own, `side` points square.
class SymbolView : public QWidget {
public:
    SymbolView(Symbol symbol, int side, DynamicColor color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Symbol m_symbol;
    DynamicColor m_color;
};

} // namespace quorvel
