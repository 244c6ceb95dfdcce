/*
 * Adapts Fusion by answering Qt's questions about sizes, hints and parts, and by painting the
 * elements it handles itself; what it does not handle goes on to QProxyStyle. Menus, scroll bars,
 * icons and tooltips are handed to helper classes, while buttons and fields are painted here.
 * Sizes, masks and painting share the constants below and must change together, or content and
 * shape drift apart. Apart from painting, the style follows focus events to move a single focus
 * ring between buttons.
 */
#include "theme/Style.h"

#include "platform/desktop/Dialogs.h"
#include "theme/FocusRing.h"
#include "theme/Shapes.h"
#include "theme/StyleIcons.h"
#include "theme/StyleMenus.h"
#include "theme/StyleScrollBars.h"
#include "theme/StyleToolTips.h"
#include "theme/Symbols.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QScrollBar>

namespace quorvel {

namespace {

constexpr double controlRadius = 6;
constexpr double toolTipRadius = 5;
constexpr int controlHeight = 26;
// sizeFromContents() adds this on both sides of a field and subElementRect() takes it off again.
constexpr int fieldPadding = 6;
// Serves as the icon size, as the menu indicator's width, and as the room that paintButtonLabel()
// leaves for that indicator.
constexpr int buttonSymbolSide = 14;
constexpr int buttonIconGap = 5;

bool has(const QStyleOption& option, QStyle::StateFlag flag)
{
    return option.state.testFlag(flag);
}

QRect bottomLine(const QRect& rect)
{
    // Leaves the last pixel row: a rectangle at y 10 with height 20 gives y 29, height 1.
    return rect.adjusted(0, rect.height() - 1, 0, 0);
}

bool isDefaultButton(const QStyleOption& option)
{
    // The cast yields null for options of other kinds, which then count as not default. A disabled
    // default button counts as plain too. Face and label both ask here, so the highlighted text
    // colour appears only on a coloured face.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
    return button && button->features.testFlag(QStyleOptionButton::DefaultButton)
        && has(option, QStyle::State_Enabled);
}

/// What the pointer adds to a button's face.
QColor pointerShade(const QStyleOption& option, double hovered, double pressed)
{
    // Pressed wins over hovered, and a checked button looks pressed. Hovering a disabled button
    // adds nothing, as opacity 0 leaves the face unchanged.
    const bool isPressed = has(option, QStyle::State_Sunken) || has(option, QStyle::State_On);
    const bool isHovered = has(option, QStyle::State_MouseOver) && has(option, QStyle::State_Enabled);
    return withOpacity(Brand::primary(), isPressed ? pressed : isHovered ? hovered : 0);
}

void paintButtonFace(QPainter& painter, const QStyleOption& option)
{
    const bool isDefault = isDefaultButton(option);
    // The style object may be null. The property matters only for the default button; a
    // destructive button that is not the default keeps the plain face.
    const bool isDestructive
        = option.styleObject && option.styleObject->property(Alert::destructiveProperty).toBool();
    fillRounded(painter, option.rect, controlRadius,
                !isDefault          ? Brand::control()
                    : isDestructive ? Brand::red()
                                    : Brand::tint());
    // The shade goes over the face rather than replacing it, so one pair of opacities works on
    // plain, tinted and red buttons.
    fillRounded(painter, option.rect, controlRadius, pointerShade(option, 0.04, 0.12));
    if (!isDefault)
        strokeRounded(painter, option.rect, controlRadius, Brand::outline());
}

void paintButtonLabel(QPainter& painter, const QStyleOptionButton& button)
{
    // Measuring and drawing must use the same flags: a hidden ampersand that was still measured
    // would push the text off centre.
    constexpr int textFlags = Qt::TextHideMnemonic | Qt::AlignVCenter;
    const bool hasMenu = button.features.testFlag(QStyleOptionButton::HasMenu);
    QRect room = button.rect.adjusted(0, 0, hasMenu ? -buttonSymbolSide : 0, 0);
    const int iconWidth = button.icon.isNull() ? 0 : button.iconSize.width();
    const int indent = iconWidth + (iconWidth > 0 && !button.text.isEmpty() ? buttonIconGap : 0);
    // Centres icon, gap and text as one block. In a room 100 wide, an icon of 14 and text of 41
    // with the gap of 5 leave 40, so the block starts 20 in. The gap is dropped when either icon
    // or text is missing.
    room.setLeft(room.left()
                 + (room.width() - indent - button.fontMetrics.size(textFlags, button.text).width()) / 2);

    button.icon.paint(&painter, QRect(room.left(), room.top(), iconWidth, room.height()), Qt::AlignCenter,
                      has(button, QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled);
    painter.save();
    painter.setPen(
        button.palette.color(isDefaultButton(button) ? QPalette::HighlightedText : QPalette::ButtonText));
    painter.drawText(room.adjusted(indent, 0, 0, 0), textFlags | Qt::TextDontClip, button.text);
    painter.restore();
}

void paintField(QPainter& painter, const QStyleOption& option)
{
    const bool focused = has(option, QStyle::State_HasFocus);
    fillRounded(painter, option.rect, controlRadius, option.palette.base());
    strokeRounded(painter, option.rect, controlRadius, focused ? Brand::tint() : Brand::outline(),
                  focused ? 2 : 1);
}

} // namespace

QPalette Style::brandPalette()
{
    // Mixes a translucent ink onto cream by its own alpha, giving the text roles solid colours.
    // rgb() drops the alpha, so it counts only once.
    const auto opaque = [](const QColor& ink) { return blend(Brand::cream(), ink.rgb(), ink.alphaF()); };

    // Qt derives the remaining roles from these two colours, button and window; the calls below
    // override some of them.
    QPalette palette(Brand::control(), Brand::cream());
    for (const auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        // Without a group, setColor() sets the role for all groups, so the disabled colour must be
        // set after it.
        palette.setColor(role, opaque(Brand::primary()));
        palette.setColor(QPalette::Disabled, role, opaque(Brand::tertiary()));
    }
    palette.setColor(QPalette::Base, Brand::paper());
    palette.setColor(QPalette::AlternateBase, Brand::cream());
    palette.setColor(QPalette::ToolTipBase, Brand::control());
    palette.setColor(QPalette::PlaceholderText, Brand::tertiary());
    palette.setColor(QPalette::Highlight, Brand::tint());
    palette.setColor(QPalette::HighlightedText, Brand::onTint());
    palette.setColor(QPalette::Link, Brand::tint());
    return palette;
}

QRegion Style::popupMask(const QRect& rect, double radius)
{
    // Built line by line: a region made from a polygon comes out lopsided.
    QRegion mask = rect;
    // Each step trims one row at the top and its mirror at the bottom, measured at the row's
    // middle. With radius 8 the first row has a rise of 7.5 and loses 5 pixels at either end; the
    // next rows lose 3, 2, 1 and then none. QRect's right() is the last pixel inside, hence the +
    // 1.
    for (int line = 0; line < radius; ++line) {
        const double rise = radius - line - 0.5;
        const auto cut = static_cast<int>(radius - std::sqrt(radius * radius - rise * rise));
        for (const int y : {rect.top() + line, rect.bottom() - line})
            mask -= QRegion(rect.left(), y, cut, 1) + QRegion(rect.right() + 1 - cut, y, cut, 1);
    }
    return mask;
}

void Style::paintPopup(QPainter& painter, const QRect& rect, double radius)
{
    // Fills the corners as well; only a mask of the same radius makes them round. The outline then
    // follows the curve inside the rectangle.
    painter.fillRect(rect, Brand::control());
    strokeRounded(painter, rect, radius, Brand::outline());
}

Style::Style()
    : QProxyStyle("Fusion")
{
}

// Runs the base class first so that the changes below have the last word. Only buttons with
// Qt::StrongFocus are altered: they stay reachable by Tab, and a button that was given another
// policy keeps it.
void Style::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // Without this attribute Qt paints what lies behind the bar first, so pixels that the bar's
    // painting leaves out show no stale content.
    if (qobject_cast<QScrollBar*>(widget))
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
    // A click leaves the keyboard where it was: in the word editor, the table or a dialog's field.
    if (qobject_cast<QAbstractButton*>(widget) && widget->focusPolicy() == Qt::StrongFocus)
        widget->setFocusPolicy(Qt::TabFocus);
    // Qt's tooltip class is private, so it can only be recognised by name. It derives from QLabel,
    // which makes the cast valid.
    if (widget->inherits("QTipLabel"))
        StyleToolTips::adopt(*static_cast<QLabel*>(widget));
}

QIcon Style::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // A null icon means there is none of our own, and the base style supplies it.
    const QIcon ours = StyleIcons::iconFor(icon);
    return ours.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : ours;
}

int Style::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ButtonIconSize:
    case PM_MenuButtonIndicator:
        return buttonSymbolSide;
    // QFocusFrame extends beyond its widget by these margins, so they must leave room for the
    // ring's thickness.
    case PM_FocusFrameHMargin:
    case PM_FocusFrameVMargin:
        return FocusRing::thickness;
    case PM_MenuBarHMargin:
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_ToolTipLabelFrameWidth:
        return 5;
    case PM_MenuBarVMargin:
        return 3;
    case PM_MenuBarItemSpacing:
        return 0;
    case PM_ScrollBarExtent:
        return 12;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int Style::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                     QStyleHintReturn* result) const
{
    switch (hint) {
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_EtchDisabledText:
    case SH_FocusFrame_Mask:
    case SH_UnderlineShortcut:
        return false;
    case SH_FocusFrame_AboveWidget:
    case SH_Menu_Scrollable:
    case SH_Menu_SupportsSections:
        return true;
    // Milliseconds that a tool button must be held before its menu opens.
    case SH_ToolButton_PopupDelay:
        return 400;
    // The radii must match those that drawPrimitive() passes to paintPopup() for the same popup,
    // or the mask would cut into the outline. The cast gives null when the caller passed no mask
    // to fill; the answer is still true.
    case SH_Menu_Mask:
    case SH_ToolTip_Mask:
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(result))
            mask->region = popupMask(option->rect, hint == SH_Menu_Mask ? popupRadius : toolTipRadius);
        return true;
    default:
        return QProxyStyle::styleHint(hint, option, widget, result);
    }
}

QSize Style::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                              const QWidget* widget) const
{
    switch (type) {
    case CT_PushButton:
        // Contents of 50 by 18 become 70 by 26: the width gets padding, while the height only has
        // a minimum.
        return {size.width() + 20, std::max(size.height(), controlHeight)};
    case CT_ToolButton:
        return size + QSize(16, 12);
    case CT_LineEdit:
        return {size.width() + 2 * fieldPadding, std::max(size.height(), controlHeight)};
    case CT_MenuBarItem:
        return size + QSize(18, 6);
    case CT_MenuItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
            return StyleMenus::itemSize(*item, size);
        // An option of another type falls through to the base class.
        [[fallthrough]];
    default:
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
}

QRect Style::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    const auto* field = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // A field without a frame has line width 0. It gets no padding here and no painted box in
    // drawPrimitive(), which tests the same condition.
    if (element == SE_LineEditContents && field && field->lineWidth > 0)
        return option->rect.adjusted(fieldPadding, 0, -fieldPadding, 0);
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect Style::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                            const QWidget* widget) const
{
    // Qt also uses these rectangles to find the part under the pointer, so they have to agree with
    // what StyleScrollBars::paint() draws.
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        bar && control == CC_ScrollBar)
        return StyleScrollBars::partRect(*bar, part);
    return QProxyStyle::subControlRect(control, option, part, widget);
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const
{
    // Cases that paint return at once; those that break fall to the base class after the switch.
    switch (element) {
    case PE_PanelButtonCommand:
        return paintButtonFace(*painter, *option);
    case PE_PanelButtonTool:
        // Tool buttons have no face or outline at rest, only the shade when hovered, pressed or
        // checked.
        return fillRounded(*painter, option->rect, controlRadius, pointerShade(*option, 0.07, 0.14));
    case PE_PanelMenu:
        return paintPopup(*painter, option->rect, popupRadius);
    case PE_PanelTipLabel:
        return paintPopup(*painter, option->rect, toolTipRadius);
    case PE_IndicatorArrowDown:
        // An 8 by 8 square, one pixel left of and one below the centred place: around a centre of
        // (20, 13) it starts at (15, 10).
        return paintSymbol(*painter, QRectF(option->rect.center() - QPointF(5, 3), QSizeF(8, 8)),
                           Symbol::chevronDown, Brand::secondary());
    // Nothing is drawn for these. The menu's outline already comes with PE_PanelMenu, and a second
    // frame would paint over it.
    case PE_FrameMenu:
    case PE_PanelMenuBar:
    case PE_PanelScrollAreaCorner:
        return;
    case PE_FrameFocusRect:
        // The widget may be null, in which case the cast fails and the base class draws its focus
        // rectangle.
        if (qobject_cast<const QAbstractButton*>(widget))
            return; // it has the ring
        break;
    case PE_PanelLineEdit:
        if (const auto* field = qstyleoption_cast<const QStyleOptionFrame*>(option);
            field && field->lineWidth > 0)
            return paintField(*painter, *option);
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void Style::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                        const QWidget* widget) const
{
    // Null for options that are not menu items, so both menu branches are skipped for them.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (item && element == CE_MenuItem)
        return StyleMenus::paintItem(*painter, *item);
    if (item && element == CE_MenuBarItem)
        return StyleMenus::paintBarItem(*painter, *item);
    // A horizontal splitter has upright handles, so its line is one pixel wide, as tall as the
    // handle and centred in it. Handles of vertical splitters are left to the base class.
    if (element == CE_Splitter && has(*option, State_Horizontal))
        return painter->fillRect(
            alignedRect(option->direction, Qt::AlignCenter, {1, option->rect.height()}, option->rect),
            Brand::hairline());
    // Replaces only the section's background; Qt draws the label as an element of its own.
    if (element == CE_HeaderSection)
        return painter->fillRect(bottomLine(option->rect), Brand::separator());
    if (element == CE_MenuBarEmptyArea)
        return painter->fillRect(bottomLine(option->rect), Brand::hairline());

    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        button && element == CE_PushButtonLabel)
        return paintButtonLabel(*painter, *button);
    QProxyStyle::drawControl(element, option, painter, widget);
}

void Style::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                               const QWidget* widget) const
{
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        bar && control == CC_ScrollBar)
        return StyleScrollBars::paint(*painter, *bar);

    // A menu that opens only when its button is held shows no arrow.
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (button && button->features.testFlag(QStyleOptionToolButton::PopupDelay)) {
        // The option is const and belongs to the caller, so the flag is cleared in a copy. Without
        // HasMenu the base class draws no arrow.
        QStyleOptionToolButton plain = *button;
        plain.features.setFlag(QStyleOptionToolButton::HasMenu, false);
        return QProxyStyle::drawComplexControl(control, &plain, painter, widget);
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

/// The application tells its style of every change of focus.
bool Style::event(QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // By the time the style hears of it, the application already reports the new focus widget.
        // Anything but a button gives null here, which takes the ring away.
        QWidget* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        // Tab and Backtab count as keyboard use. For other reasons, such as a window becoming
        // active again, the window's attribute tells whether its focus was last moved by keyboard.
        // A mouse click alone thus shows no ring.
        const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || (button && button->window()->testAttribute(Qt::WA_KeyboardFocusChange));
        moveFocusRing(byKeyboard ? button : nullptr);
    } else if (event->type() == QEvent::FocusOut) {
        moveFocusRing(nullptr);
    }
    return QProxyStyle::event(event);
}

void Style::moveFocusRing(QWidget* button)
{
    // The ring is made for the first button that needs it and then reused. If it is destroyed
    // elsewhere, the QPointer becomes null and the next button gets a new one. A null button takes
    // the ring off, and does nothing when none exists.
    if (button && !m_focusRing)
        m_focusRing = new FocusRing(button);
    if (m_focusRing)
        m_focusRing->setWidget(button);
}

} // namespace quorvel
