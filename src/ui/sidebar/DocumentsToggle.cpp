/*
 * Draws a small button whose click shows or hides the documents pane. The pane holds the state: a
 * click just asks it to change, and the tooltip, text and symbol are taken from isShown() again
 * when shownChanged arrives.
 */
#include "ui/sidebar/DocumentsToggle.h"

#include "theme/FocusRing.h"
#include "theme/Shapes.h"
#include "theme/Symbols.h"
#include "ui/DocumentsPane.h"

namespace quorvel {

namespace {

constexpr double cornerRadius = 8;

} // namespace

DocumentsToggle::DocumentsToggle(DocumentsPane& pane, QWidget* parent)
    : QAbstractButton(parent)
    , m_pane(pane)
{
    setFixedSize(30, 30);
    FocusRing::setRadius(*this, cornerRadius);
    connect(this, &QAbstractButton::clicked, &pane, [&pane] { pane.isShown() ? pane.hide() : pane.show(); });
    connect(&pane, &DocumentsPane::shownChanged, this, &DocumentsToggle::showState);
    showState();
}

// The text isn't drawn, as paintEvent() paints a symbol instead, but Qt gives it to screen readers
// as the button's name. Changing it also schedules the repaint that swaps the symbol.
void DocumentsToggle::showState()
{
    const bool shown = m_pane.isShown();
    setToolTip(shown ? "Hide the documents pane: just the word list" : "Show the documents pane");
    setText(shown ? "Hide documents" : "Show documents");
}

void DocumentsToggle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(isDown() ? 0.75 : 1);
    fillRounded(painter, rect(), cornerRadius, Brand::wash());
    paintSymbol(painter, rect().adjusted(6, 6, -6, -6),
                m_pane.isShown() ? Symbol::paneFilled : Symbol::paneSplit, Brand::tint());
}

} // namespace quorvel
