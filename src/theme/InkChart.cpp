/*
 * Shows the ink swatches in a grid above an entry for the automatic colour, and marks the word's
 * present choice. The marks are set once, in the constructor; a click calls `pick` and leaves them
 * as they are. Buttons handle the keys that click and pass other keys up to the chart, which moves
 * the focus by position among its child buttons. That position follows the order in which the
 * constructor adds them.
 */
#include "theme/InkChart.h"

#include "platform/HexColor.h"
#include "theme/FocusRing.h"
#include "theme/Fonts.h"
#include "theme/Label.h"
#include "theme/Shapes.h"
#include "theme/Surfaces.h"
#include "theme/Symbols.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QKeyEvent>

namespace quorvel {

// The order is the grid's reading order, four to a row. The hex texts are what `pick` receives.
const std::array<HighlighterInk, 16> HighlighterInk::all{{
    {"Lemon", "#FFF35C"},
    {"Yellow", "#FFE14D"},
    {"Sunflower", "#FFD23F"},
    {"Apricot", "#FFCC80"},
    {"Orange", "#FFB35C"},
    {"Coral", "#FF8A80"},
    {"Rose", "#FF8FB1"},
    {"Pink", "#FF9ECF"},
    {"Orchid", "#F5A6FF"},
    {"Lavender", "#C3A6FF"},
    {"Periwinkle", "#A1C4FD"},
    {"Sky", "#7CC7FF"},
    {"Aqua", "#7FE7F2"},
    {"Mint", "#5EE0D0"},
    {"Green", "#7EE081"},
    {"Lime", "#D4E157"},
}};

namespace {

// Also the step of the Up and Down keys, so that grid and keyboard stay in line.
constexpr int columns = 4;
constexpr int columnPitch = 34;
constexpr int swatchSide = 24;
/// A swatch's button is larger than its face, to hold the ring of the chosen one.
constexpr int ringReach = 3;

void paintInk(QPainter& painter, const QRectF& circle, const QColor& color)
{
    fillRounded(painter, circle, capsuleRadius, color);
    strokeRounded(painter, circle, capsuleRadius, withOpacity(Qt::black, 0.12));
}

class InkButton : public QAbstractButton {
public:
    InkButton(const QString& name, const QString& hex)
        : m_color(colorFromHex(hex))
    {
        // A swatch doesn't paint this text, but assistive tools read it as the button's name.
        setText(name);
        setCheckable(true);
    }

protected:
    QColor color() const { return m_color; }

    /// The mark shows the word's colour; a click only reports a choice.
    void nextCheckState() override {}

    /// Leaves the arrow keys to the chart, which knows the grid.
    void keyPressEvent(QKeyEvent* event) override
    {
        // QAbstractButton's handler is bypassed, as it moves the focus on arrow keys by itself;
        // ignore() sends the event on to the parent widget.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            click();
        else
            event->ignore();
    }

private:
    QColor m_color;
};

class Swatch : public InkButton {
public:
    explicit Swatch(const HighlighterInk& ink)
        : InkButton(ink.name, ink.hex)
    {
        setToolTip(ink.name);
        setFixedSize(swatchSide + 2 * ringReach, swatchSide + 2 * ringReach);
        FocusRing::setRadius(*this, capsuleRadius);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintInk(painter, QRect(ringReach, ringReach, swatchSide, swatchSide), color());
        if (isChecked()) {
            strokeRounded(painter, rect(), capsuleRadius, Brand::tint(), 2);
            paintSymbol(painter, rect().adjusted(10, 10, -10, -10), Symbol::checkmark,
                        withOpacity(Qt::black, 0.75));
        }
    }
};

class AutomaticEntry : public InkButton {
public:
    explicit AutomaticEntry(const QString& hex)
        : InkButton("Automatic", hex)
    {
        setFixedHeight(18);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        constexpr int dotSide = 14;
        constexpr int checkSide = 12;
        QPainter painter(this);
        paintInk(painter, QRect(0, (height() - dotSide) / 2, dotSide, dotSide), color());
        drawTextLine(painter, rect().adjusted(dotSide + 8, 0, 0, 0), text(), Fonts::body(), Brand::primary());
        if (isChecked())
            paintSymbol(painter, QRect(width() - checkSide, 0, checkSide, height()), Symbol::checkmark,
                        Brand::tint());
    }
};

} // namespace

InkChart::InkChart(const Word& word, const Pick& pick, QWidget* parent)
    : QWidget(parent)
{
    constexpr int spacing = 12;

    auto* grid = new QGridLayout;
    grid->setAlignment(Qt::AlignHCenter);
    // Spacing is counted between buttons, whose rims add 3 on each side: 34 - 24 - 6 = 4 here and
    // 8 - 6 = 2 between rows, which leaves the faces 10 and 8 apart.
    grid->setHorizontalSpacing(columnPitch - swatchSide - 2 * ringReach);
    grid->setVerticalSpacing(8 - 2 * ringReach);
    for (const HighlighterInk& ink : HighlighterInk::all) {
        auto* swatch = new Swatch(ink);
        // Without a custom colour no swatch is marked, even if the automatic colour equals an ink.
        swatch->setChecked(word.isCustom && word.current.compare(ink.hex, Qt::CaseInsensitive) == 0);
        // The lambda keeps copies, since `pick` is a reference that may not outlive the
        // constructor.
        connect(swatch, &Swatch::clicked, this, [pick, ink] { pick(QString(ink.hex)); });
        grid->addWidget(swatch, grid->count() / columns, grid->count() % columns);
    }

    auto* automatic = new AutomaticEntry(word.automatic);
    automatic->setChecked(!word.isCustom);
    connect(automatic, &AutomaticEntry::clicked, this, [pick] { pick(std::nullopt); });

    auto* title = new Label("Highlight color", Fonts::subheadline(QFont::DemiBold), Brand::secondary);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    // The swatches' rims supply the missing 3, giving 12 to their faces. Below the divider there
    // is no rim, so addSpacing() makes up for it.
    layout->setSpacing(spacing - ringReach);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addWidget(new Divider);
    layout->addSpacing(ringReach);
    layout->addWidget(automatic);
    // Four columns of 34 and two margins of 14.
    setFixedWidth(164);
    setAccessibleName(title->text());
}

void InkChart::showEvent(QShowEvent*)
{
    const auto buttons = findChildren<QAbstractButton*>();
    // A custom colour that is not among the inks leaves nothing marked, and the first swatch gets
    // the focus.
    const auto marked = std::ranges::find_if(buttons, &QAbstractButton::isChecked);
    (marked != buttons.end() ? *marked : buttons.first())->setFocus();
}

void InkChart::keyPressEvent(QKeyEvent* event)
{
    static const QHash<int, int> steps{
        {Qt::Key_Left, -1}, {Qt::Key_Right, 1}, {Qt::Key_Up, -columns}, {Qt::Key_Down, columns}};
    if (!steps.contains(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }

    const auto buttons = findChildren<QAbstractButton*>();
    // Lime is at 15 and Automatic at 16: Down from Lime gives 19, cut to 16 below, and Up from
    // Automatic gives 12, Aqua. Up from the first row is negative and does nothing. Left and Right
    // run on across row ends.
    const qsizetype next = buttons.indexOf(focusWidget()) + steps[event->key()];
    if (next >= 0)
        buttons[std::min(next, buttons.size() - 1)]->setFocus(Qt::TabFocusReason);
}

} // namespace quorvel
