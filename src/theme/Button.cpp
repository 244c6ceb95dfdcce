/*
 * Draws a push button in one of four styles and measures it to match. lookOf() holds what differs
 * between the styles, for the constructor, sizeHint() and paintEvent() alike. labelSize() serves
 * both measuring and centring, so the room asked for fits what is painted.
 */
#include "theme/Button.h"

#include "theme/FocusRing.h"
#include "theme/Fonts.h"
#include "theme/Shapes.h"

namespace quorvel {

namespace {

constexpr double disabledOpacity = 0.45;
constexpr int symbolSide = 15;
constexpr int symbolGap = 7;

struct Look {
    QSize padding;
    double radius;
    double pressedOpacity;
    QColor text;
    QBrush fill;
};

// The pill's gradient alone depends on `rect`, so callers that need just the padding or radius
// pass an empty one. A new style needs a case here, since falling out of the switch is undefined
// behaviour.
Look lookOf(Button::Style style, const QRectF& rect)
{
    switch (style) {
    case Button::Style::primary:
        return {{10, 3}, 6, 0.82, Brand::onTint(), Brand::tint()};
    case Button::Style::primaryLarge:
        return {{16, 7}, 8, 0.82, Brand::onTint(), Brand::tint()};
    case Button::Style::soft:
        return {{10, 4}, 6, 0.75, Brand::tint(), Brand::wash()};
    case Button::Style::pill:
        return {{14, 5}, capsuleRadius, 0.75, Qt::white, Brand::gradient(rect)};
    }
    Q_UNREACHABLE();
}

} // namespace

Button::Button(const QString& text, Style style, QWidget* parent)
    : QPushButton(text, parent)
    , m_style(style)
{
    setFont(style == Style::primaryLarge ? Fonts::body(QFont::DemiBold) : Fonts::callout(QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    FocusRing::setRadius(*this, lookOf(style, {}).radius);
}

void Button::setSymbol(Symbol symbol)
{
    m_symbol = symbol;
    updateGeometry();
    update();
}

void Button::setLabelPadding(int horizontal, int vertical)
{
    m_labelPadding = {horizontal, vertical};
    updateGeometry();
}

QSize Button::labelSize() const
{
    return textSize(text(), font()) + QSize(m_symbol ? symbolSide + symbolGap : 0, 0);
}

QSize Button::sizeHint() const
{
    // A primary button with a 60 pixel wide text asks for 60 + 2 * 10 = 80; a symbol adds 15 + 7,
    // making 102.
    return labelSize() + 2 * (m_labelPadding + lookOf(m_style, {}).padding);
}

void Button::paintEvent(QPaintEvent*)
{
    const Look look = lookOf(m_style, rect());
    QPainter painter(this);
    // Applies to fill, symbol and text alike; disabled takes precedence over pressed.
    painter.setOpacity(!isEnabled() ? disabledOpacity : isDown() ? look.pressedOpacity : 1);
    fillRounded(painter, rect(), look.radius, look.fill);

    // Centres symbol and text as one block. Only the left edge moves, so the text may use the rest
    // of the width.
    QRect label = rect().adjusted((width() - labelSize().width()) / 2, 0, 0, 0);
    if (m_symbol) {
        paintSymbol(painter, QRect(label.left(), 0, symbolSide, height()), *m_symbol, look.text);
        label.adjust(symbolSide + symbolGap, 0, 0, 0);
    }
    drawTextLine(painter, label, text(), font(), look.text);
}

bool Button::hitButton(const QPoint& position) const
{
    // Clicks in the corners outside the capsule don't count.
    return m_style == Style::pill ? roundedRect(rect(), capsuleRadius).contains(position)
                                  : rect().contains(position);
}

} // namespace quorvel
