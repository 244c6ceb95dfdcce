/*
 * Builds the card for highlighting on screen: a header with a switch, the key cap, a note on
 * accuracy and the scroll capture row. The overlay holds the on/off state; its changed signal and
 * the switch's clicks both end in one function that sets the switch and starts m_lit towards 0 or
 * 1. paintEvent() then draws the border, tile and symbol from the current value of m_lit.
 */
#include "ui/sidebar/ScreenCard.h"

#include "overlay/ScreenOverlay.h"
#include "platform/Wording.h"
#include "theme/Badges.h"
#include "theme/Fonts.h"
#include "theme/Shapes.h"
#include "theme/Stacks.h"
#include "theme/Surfaces.h"
#include "theme/Switch.h"
#include "theme/Symbols.h"
#include "ui/sidebar/CaptureCard.h"
#include "ui/sidebar/ScrollCaptureRow.h"

namespace quorvel {

using namespace CaptureCard;
using namespace std::chrono_literals;

namespace {

constexpr auto title = "Highlight on Screen";

// Handed to BadgeView, which takes its measure and its drawing from size() and paint(). Both use
// font(), so the text fits the space reserved for it.
struct KeyCap {
    QString text;

    static QFont font() { return Fonts::monospaced(Fonts::caption().pixelSize(), QFont::DemiBold); }

    // The margins add 12 to the width of the text and 4 to its height.
    QSize size() const { return textSize(text, font()).grownBy({6, 2, 6, 2}); }

    void paint(QPainter& painter, const QRectF& rect) const
    {
        fillRounded(painter, rect, 5, withOpacity(Brand::secondary(), 0.12));
        drawTextLine(painter, rect, text, font(), Brand::primary(), Qt::AlignHCenter);
    }
};

class AccuracyNote : public QWidget {
public:
    AccuracyNote()
    {
        auto* symbol = new SymbolView(Symbol::exclamationCircle, 12, Brand::orange);
        auto* note = row(
            6,
            {symbol,
             makeCaption("Counts here come from reading the screen, so some words may be missed and totals "
                         "can come out low. For exact counts of a web page, use Whole Web Page above.")});
        // The caption wraps, so without this the symbol would drift to the middle of a tall note
        // instead of staying by its first line.
        note->setAlignment(symbol, Qt::AlignTop);
        note->setContentsMargins(8, 8, 8, 8);
        setLayout(note);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        fillRounded(painter, rect(), innerRadius, withOpacity(Brand::orange(), 0.08));
    }
};

} // namespace

ScreenCard::ScreenCard(ScreenOverlay& overlay, ScrollCapture& scrollCapture, QWidget* parent)
    : QWidget(parent)
    , m_lit(*this, 200ms)
    , m_tilePlace(new QWidget)
{
    auto* keys = new BadgeView(KeyCap{Wording::keys(Shortcuts::highlightOnScreen)});
    auto* divider = column(0, {new Divider});
    divider->setContentsMargins(0, 2, 0, 2);
    auto* content = column(8,
                           {makeHeader(overlay), row(6, {keys, makeCaption("from anywhere")}),
                            new AccuracyNote, divider, new ScrollCaptureRow(scrollCapture)});
    content->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    setLayout(content);
}

QLayout* ScreenCard::makeHeader(ScreenOverlay& overlay)
{
    auto* toggle = new Switch(title, Switch::Size::regular);
    // Asks the overlay for its state rather than trusting the switch, which a click may have moved
    // already. It is copied into both connections, so what it captures must outlive this function:
    // the card, the switch and the overlay do.
    const auto showState = [this, toggle, &overlay] {
        toggle->setChecked(overlay.isOn());
        m_lit.moveTo(overlay.isOn() ? 1 : 0);
    };
    connect(&overlay, &ScreenOverlay::changed, this, showState);
    connect(toggle, &Switch::clicked, this, [&overlay, showState] {
        overlay.toggle();
        showState(); // springs back when the overlay could not start
    });
    showState();

    // An empty widget that just keeps room for the tile in the layout; paintEvent() reads its
    // geometry and paints there. It has to stay a direct child of the card, since geometry() is in
    // the parent's coordinates.
    m_tilePlace->setFixedSize(tileSide, tileSide);
    auto* texts = column(
        2,
        {new Label(title, Fonts::headline()), makeCaption("Marks these words in any app’s front window.")});
    auto* header = row(10, {m_tilePlace, texts, toggle});
    header->setAlignment(m_tilePlace, Qt::AlignTop);
    header->setAlignment(toggle, Qt::AlignTop);
    return header;
}

void ScreenCard::paintEvent(QPaintEvent*)
{
    const double lit = m_lit.value();
    QPainter painter(this);
    fillRounded(painter, rect(), cardRadius, Brand::wash());
    // Halfway through the animation, lit is 0.5 and the border's opacity 0.525.
    strokeRounded(painter, rect(), cardRadius, withOpacity(Brand::teal(), std::lerp(0.25, 0.8, lit)));

    const QRect tile = m_tilePlace->geometry();
    // The wash stays underneath while the gradient fades in over it by lit. The opacity must be
    // back at 1 before the symbol is painted, or the symbol would vanish while the overlay is off;
    // it changes colour instead, from the tint to white.
    fillRounded(painter, tile, innerRadius, Brand::wash());
    painter.setOpacity(lit);
    fillRounded(painter, tile, innerRadius, Brand::gradient(tile));
    painter.setOpacity(1);
    // Taking 7 off each side of the 32 pixel tile leaves 18 for the symbol.
    paintSymbol(painter, tile - (QMargins() + tilePadding), Symbol::windowPointer,
                blend(Brand::tint(), Qt::white, lit));
}

} // namespace quorvel
