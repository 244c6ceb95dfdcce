/*
 * Centres a symbol, a text and a button, and makes the area around the button act as part of it.
 * Clicks on the button and on the surrounding area end in the same signal, so a listener needn't
 * tell them apart, and setPurpose only changes the wording.
 */
#include "ui/detail/Invitation.h"

#include "theme/Button.h"
#include "theme/Fonts.h"
#include "theme/Label.h"
#include "theme/Stacks.h"

#include <QMouseEvent>

namespace quorvel {

Invitation::Invitation(QWidget* parent)
    : QWidget(parent)
    , m_text(new Label({}, Fonts::body(), Brand::secondary))
    , m_button(new Button({}, Button::Style::pill))
{
    m_button->setLabelPadding(0, 1);
    connect(m_button, &Button::clicked, this, &Invitation::clicked);

    auto* symbol = new SymbolView(Symbol::textMagnifier, 32, [] { return withOpacity(Brand::tint(), 0.7); });
    m_text->setAlignment(Qt::AlignCenter);
    setLayout(column(10,
                     {flexibleSpace(Qt::Vertical), centered(symbol), m_text, centered(m_button),
                      flexibleSpace(Qt::Vertical)}));
}

void Invitation::setPurpose(Purpose purpose)
{
    const bool adds = purpose == Purpose::addFiles;
    m_text->setText(adds ? "Add a document to see where each word appears."
                         : "Select a document to see where each word appears.");
    m_button->setText(adds ? "Add Files…" : "Open the First Document");
    // The tooltip is set first, because the button's accessible description is read back from it.
    setToolTip(adds ? "Choose documents to scan" : "Show the first document's matches");
    m_button->setAccessibleDescription(toolTip());
}

void Invitation::mousePressEvent(QMouseEvent* event)
{
    // Pressing the surrounding area makes the button look pressed too, but only for the left
    // button.
    m_button->setDown(event->button() == Qt::LeftButton);
}

void Invitation::mouseReleaseEvent(QMouseEvent* event)
{
    m_button->setDown(false);
    // Letting go outside the widget cancels the click, as it does with an ordinary button.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        Q_EMIT clicked();
}

} // namespace quorvel
