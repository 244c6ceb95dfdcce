/*
 * Works out the size of menu items and paints them, together with the entries of the menu bar.
 * itemSize() and paintItem() build on the same constants and on textIndent(), so a change to one
 * column moves both the measured width and the drawing. Separators branch off first in both, and
 * may carry a text that makes them a section heading. No state is kept between calls.
 */
#include "theme/StyleMenus.h"

#include "theme/Fonts.h"
#include "theme/Shapes.h"
#include "theme/Symbols.h"

namespace quorvel::StyleMenus {

namespace {

constexpr int itemHeight = 26;
constexpr int separatorHeight = 11;
constexpr int sidePadding = 10;
constexpr int checkColumn = 17;
constexpr int iconSide = 14;
constexpr int iconGap = 8;
constexpr int shortcutGap = 24;
constexpr double highlightRadius = 5;
constexpr int textFlags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextHideMnemonic;

bool isSeparator(const QStyleOptionMenuItem& item)
{
    return item.menuItemType == QStyleOptionMenuItem::Separator;
}

/// Symbols are square; a wide picture, such as the sample of a highlight style, keeps its own width.
int iconWidth(const QIcon& icon)
{
    // An icon that lists no sizes gives an invalid QSize here, whose sides are equal, so it falls
    // back to iconSide. So does a symbol, which lists 16 by 16 first.
    const QSize natural = icon.availableSizes().value(0);
    return natural.width() > natural.height() ? natural.width() : iconSide;
}

// Where the text starts, from the item's left edge. With a check column and a symbol that is 10 +
// 17 + 14 + 8 = 49. The check column counts for the whole menu, so that texts line up whether or
// not their own item can be checked.
int textIndent(const QStyleOptionMenuItem& item)
{
    return sidePadding + (item.menuHasCheckableItems ? checkColumn : 0)
        + (item.icon.isNull() ? 0 : iconWidth(item.icon) + iconGap);
}

QFont sectionFont()
{
    return Fonts::subheadline(QFont::DemiBold);
}

void paintSeparator(QPainter& painter, const QStyleOptionMenuItem& item)
{
    const QRect room = item.rect.adjusted(sidePadding, 0, -sidePadding, 0);
    if (item.text.isEmpty())
        painter.fillRect(room.left(), room.center().y(), room.width(), 1, Brand::separator());
    else
        drawTextLine(painter, room, item.text, sectionFont(), Brand::secondary());
}

} // namespace

QSize itemSize(const QStyleOptionMenuItem& item, const QSize& textSize)
{
    if (!isSeparator(item))
        return {textIndent(item) + textSize.width() + shortcutGap + sidePadding, itemHeight};
    if (item.text.isEmpty())
        return {2 * sidePadding, separatorHeight};
    // The parameter textSize hides the function of that name, hence the qualified call. The
    // heading is measured anew because it is drawn in sectionFont().
    return {quorvel::textSize(item.text, sectionFont()).width() + 2 * sidePadding, itemHeight - 2};
}

void paintItem(QPainter& painter, const QStyleOptionMenuItem& item)
{
    if (isSeparator(item)) {
        paintSeparator(painter, item);
        return;
    }

    const bool enabled = item.state & QStyle::State_Enabled;
    // A disabled item gets no highlight even while it is selected, and keeps its tertiary ink.
    const bool highlighted = enabled && (item.state & QStyle::State_Selected);
    const QColor ink = highlighted ? Brand::onTint() : enabled ? Brand::primary() : Brand::tertiary();
    if (highlighted)
        fillRounded(painter, item.rect, highlightRadius, Brand::tint());

    // A strip of the item's full height. paintSymbol() fits a square into it, so the width passed
    // in sets the size of the symbol.
    const auto column
        = [&](int left, int width) { return QRect(left, item.rect.top(), width, item.rect.height()); };
    const QRect text = item.rect.adjusted(textIndent(item), 0, -sidePadding, 0);
    if (item.checked)
        paintSymbol(painter, column(item.rect.left() + sidePadding - 1, 11), Symbol::checkmark, ink);
    // Counts back from the text: with an indent of 49 the symbol starts at 49 - 8 - 14 = 27, just
    // past the side padding and the check column. A null icon paints nothing.
    item.icon.paint(&painter, column(text.left() - iconGap - iconWidth(item.icon), iconWidth(item.icon)),
                    Qt::AlignCenter,
                    highlighted   ? QIcon::Selected
                        : enabled ? QIcon::Normal
                                  : QIcon::Disabled);
    // QRect::right() is the last pixel inside, so 9 pixels from right() - 8 end flush with the
    // text area.
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        paintSymbol(painter, column(text.right() - 8, 9), Symbol::chevronRight, ink);

    painter.save();
    painter.setFont(item.font);
    painter.setPen(ink);
    // Qt puts the shortcut behind a tab in the item's text. Without a tab the second section is
    // empty and nothing is drawn on the right.
    painter.drawText(text, textFlags | Qt::AlignLeft, item.text.section('\t', 0, 0));
    painter.setPen(enabled && !highlighted ? Brand::secondary() : ink);
    painter.drawText(text, textFlags | Qt::AlignRight, item.text.section('\t', 1));
    painter.restore();
}

void paintBarItem(QPainter& painter, const QStyleOptionMenuItem& item)
{
    const bool active = item.state & QStyle::State_Selected;
    if (active)
        fillRounded(painter, item.rect, highlightRadius, Brand::wash());

    painter.save();
    painter.setPen(active ? Brand::tint() : Brand::primary());
    painter.drawText(item.rect, textFlags | Qt::AlignHCenter, item.text);
    painter.restore();
}

} // namespace quorvel::StyleMenus
