/*
 * Lays out the empty state around a title and a button, and paints the badge and the dashed frame
 * directly on the prompt. setTargeted() swaps the title at once and sends m_targeted towards 0 or
 * 1; paintEvent() hands its present value to paintFrame() and paintBadge(), which blend sizes,
 * colours and symbol from it. A click on the button and a Return key caught by the filter on the
 * window both end in chooseFilesRequested().
 */
#include "ui/documents/DropPrompt.h"

#include "platform/Wording.h"
#include "theme/Badges.h"
#include "theme/Button.h"
#include "theme/FlowLayout.h"
#include "theme/Fonts.h"
#include "theme/Shapes.h"
#include "theme/Stacks.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>
#include <numbers>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

constexpr std::array formats = {"Word",         "Text",  "HTML",     "PDF", "Scanned PDF", "RTF",
                                "OpenDocument", "Excel", "Markdown", "CSV", "Code & logs"};
constexpr int padding = 40;
constexpr int spacing = 18;
constexpr int chipSpacing = 6;
constexpr int widestChipRow = 400;
constexpr int haloRadius = 70;
constexpr int discRadius = 48;

// BadgeView takes its size and its painting from this value, so both must use the same font() or
// the text would not fit the capsule.
struct FormatChip {
    QString text;

    static QFont font() { return Fonts::caption(QFont::Medium); }
    // The margins count on both sides: a text of 40 by 14 gives a chip of 56 by 20.
    QSize size() const { return textSize(text, font()).grownBy({8, 3, 8, 3}); }

    void paint(QPainter& painter, const QRectF& rect) const
    {
        fillRounded(painter, rect, capsuleRadius, withOpacity(Brand::secondary(), 0.1));
        drawTextLine(painter, rect, text, font(), Brand::secondary(), Qt::AlignHCenter);
    }
};

QLayout* formatChips()
{
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chipSpacing, chips);
    QList<QSize> sizes;
    for (const char* format : formats) {
        const FormatChip chip{format};
        flow->addWidget(new BadgeView(chip));
        sizes.append(chip.size());
    }
    // The chips are arranged once within widestChipRow, and the width that this takes becomes the
    // limit. With the full 400 the rows would leave a gap at the right and look off centre. The
    // sizes must be in the order of the widgets, since the order decides where rows break.
    chips->setMaximumWidth(FlowLayout::arrange(sizes, widestChipRow, chipSpacing).size.width());
    return centered(chips);
}

QLayout* privacyLine()
{
    return row(5,
               {flexibleSpace(), new SymbolView(Symbol::lock, 10, Brand::secondary),
                new Label(Wording::readLocally, Fonts::caption(), Brand::secondary), flexibleSpace()});
}

QRectF squareAround(QPointF centre, double radius)
{
    return {centre - QPointF(radius, radius), centre + QPointF(radius, radius)};
}

/// A radial gradient that falls off like the edge of a blurred disc.
void paintDiscShadow(QPainter& painter)
{
    constexpr QPointF centre(0, 6);
    constexpr double deviation = 12;
    // Three deviations past the edge, 48 + 36 = 84, hardly any shadow is left, so the gradient can
    // end there without a visible rim.
    constexpr double reach = discRadius + 3 * deviation;
    constexpr int stops = 16;

    QRadialGradient shadow(centre, reach);
    for (int stop = 0; stop <= stops; ++stop) {
        const double share = static_cast<double>(stop) / stops;
        // The share of a Gaussian blur that covers this distance from a straight edge: about 1 at
        // the centre, exactly 0.5 at distance 48, about 0.001 at 84. The opacity thus falls from
        // 0.4 through 0.2 to almost 0.
        const double cover = std::erfc((share * reach - discRadius) / (deviation * std::numbers::sqrt2)) / 2;
        shadow.setColorAt(share, withOpacity(Brand::teal(), 0.4 * cover));
    }
    fillRounded(painter, squareAround(centre, reach), capsuleRadius, shadow);
}

/// Around the origin. `targeted` runs from 0 to 1 while a drag arrives.
void paintBadge(QPainter& painter, double targeted)
{
    // At 1 the halo's radius grows from 70 to 74.2, about 4 pixels past the room on each side.
    const double scale = std::lerp(1, 1.06, targeted);
    painter.scale(scale, scale);
    fillRounded(painter, squareAround({}, haloRadius), capsuleRadius, Brand::wash());
    paintDiscShadow(painter);
    const QRectF disc = squareAround({}, discRadius);
    fillRounded(painter, disc, capsuleRadius, Brand::gradient(disc));

    // One symbol shrinks away, then the other grows in.
    const double presence = std::abs(2 * targeted - 1);
    // A `targeted` of 0, 0.25, 0.5 and 1 gives a presence of 1, 0.5, 0 and 1. The symbols change
    // places at 0.5, where the opacity is 0, so the switch is not seen. The opacity is set after
    // the disc is painted, which stays solid.
    painter.setOpacity(presence);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintSymbol(painter, squareAround({}, std::lerp(14, 22, presence)),
                targeted > 0.5 ? Symbol::documentArrowDownFilled : Symbol::documentMagnifier, Qt::white);
}

void paintFrame(QPainter& painter, const QRect& rect, double targeted)
{
    constexpr int inset = 20;
    constexpr double radius = 20;
    const QRect frame = rect.adjusted(inset, inset, -inset, -inset);
    fillRounded(painter, frame, radius, withOpacity(Brand::wash(), targeted));
    strokeRounded(painter, frame, radius,
                  blend(withOpacity(Brand::secondary(), 0.2), Brand::tint(), targeted),
                  std::lerp(1.5, 2.5, targeted), {9, 6});
}

} // namespace

DropPrompt::DropPrompt(QWidget* parent)
    : QWidget(parent)
    , m_badgeRoom(new QWidget)
    , m_title(new Label({}, Fonts::title2(QFont::Bold)))
    , m_targeted(*this, 250ms)
{
    auto* subtitle = new Label("Drop files or whole folders here. See which documents contain\n"
                               "which words, with every match in context.",
                               Fonts::body(), Brand::secondary, Label::Overflow::wrap);
    subtitle->setAlignment(Qt::AlignCenter);
    m_title->setAlignment(Qt::AlignCenter);
    // The prompt paints the badge itself, since it grows beyond its room.
    m_badgeRoom->setFixedHeight(2 * haloRadius);

    auto* choose = new Button("Choose Files…", Button::Style::primaryLarge);
    choose->setSymbol(Symbol::folder);
    choose->setLabelPadding(8, 3);
    connect(choose, &Button::clicked, this, &DropPrompt::chooseFilesRequested);

    QLayout* content = column(
        spacing,
        {m_badgeRoom, column(6, {m_title, subtitle}), centered(choose), formatChips(), privacyLine()});
    setLayout(column(0, {flexibleSpace(Qt::Vertical), content, flexibleSpace(Qt::Vertical)}));
    layout()->setContentsMargins(padding, padding, padding, padding);
    // Gives the title its first text; the label was made empty.
    setTargeted(false);
}

void DropPrompt::setTargeted(bool targeted)
{
    m_title->setText(targeted ? "Drop to scan" : "Scan documents for your words");
    m_targeted.moveTo(targeted ? 1 : 0);
}

void DropPrompt::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintFrame(painter, rect(), m_targeted.value());
    // QRect::center() rounds down: a room from 0 to 139 has its centre at 69, and the added 1
    // gives the true middle, 70.
    painter.translate(m_badgeRoom->geometry().center() + QPoint(1, 1));
    paintBadge(painter, m_targeted.value());
}

void DropPrompt::showEvent(QShowEvent*)
{
    // While the prompt is being built it may not be in its final window yet, so the filter waits
    // for the first show. Installing it again on a later show adds no second filter.
    window()->installEventFilter(this);
}

/// Choosing files is the window's default action: it gets each Return that nothing else took.
bool DropPrompt::eventFilter(QObject*, QEvent* event)
{
    // The filter stays on the window after the prompt is hidden, so without the visibility check
    // Return would still ask for files above a filled table.
    if (event->type() != QEvent::KeyPress || !isVisible())
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // A text field passes Return on although it has acted on it.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || qobject_cast<QLineEdit*>(window()->focusWidget()))
        return false;
    Q_EMIT chooseFilesRequested();
    return true;
}

} // namespace quorvel
