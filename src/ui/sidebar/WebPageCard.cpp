/*
 * Offers a field and a button that start a page capture, and shows its progress in place of the
 * hint. The capture's state is the single source: each part registers a function with follow(),
 * which runs it at once and at every change. While the capture is busy, the field is disabled, a
 * spinner replaces the button, and the card itself holds the keyboard focus if it was inside.
 */
#include "ui/sidebar/WebPageCard.h"

#include "capture/PageCapture.h"
#include "platform/Wording.h"
#include "theme/Badges.h"
#include "theme/Button.h"
#include "theme/FlowLayout.h"
#include "theme/Progress.h"
#include "theme/Shapes.h"
#include "theme/Stacks.h"
#include "theme/Symbols.h"
#include "ui/sidebar/CaptureCard.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace quorvel {

using namespace CaptureCard;

namespace {

class AddressField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Returning false leaves the event unaccepted, so Qt goes on to look for a shortcut with these
    // keys. Everything else gets the usual treatment of a line edit.
    bool event(QEvent* event) override
    {
        // A plain field claims these keys for "end of line", and it has the focus after every capture.
        if (event->type() == QEvent::ShortcutOverride
            && static_cast<QKeyEvent*>(event)->keyCombination() == Shortcuts::exportCSV)
            return false;
        return QLineEdit::event(event);
    }
};

} // namespace

WebPageCard::WebPageCard(PageCapture& capture, QWidget* parent)
    : QWidget(parent)
    , m_capture(capture)
    , m_tilePlace(new QWidget)
    , m_address(new AddressField(this))
{
    auto* hint = makeCaption(Wording::emptyAddressHint);
    auto* progress = makeProgress();
    auto* content = column(8, {makeHeader(), makeAddressRow(), hint, progress});
    content->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    setLayout(content);

    // Registered after the function in makeProgress(). Slots run in the order of their connection,
    // so the status, percentage and bar are up to date before the progress appears.
    follow([this, hint, progress] {
        hint->setHidden(m_capture.busy());
        progress->setVisible(m_capture.busy());
    });
}

void WebPageCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    fillRounded(painter, rect(), cardRadius, Brand::wash());
    strokeRounded(painter, rect(), cardRadius, withOpacity(Brand::teal(), 0.6), 1.5);

    // As in ScreenCard, an empty widget keeps the place and the tile is painted here at its
    // geometry, in the card's own coordinates.
    const QRect tile = m_tilePlace->geometry();
    fillRounded(painter, tile, innerRadius, Brand::wash());
    paintSymbol(painter, tile - (QMargins() + tilePadding), Symbol::globe, Brand::tint());
}

QLayout* WebPageCard::makeHeader()
{
    m_tilePlace->setFixedSize(tileSide, tileSide);
    // In the narrowest sidebar the tag moves under the title.
    auto* title = new FlowLayout(6);
    title->addWidget(new Label("Whole Web Page", Fonts::headline()));
    title->addWidget(new BadgeView<AccuracyTag>);
    auto* explanation
        = makeCaption("Counts every word on a page, top to bottom, and opens it here highlighted. "
                      "The most accurate way to count a web page.");
    auto* header = row(10, {m_tilePlace, column(2, {title, explanation})});
    header->setAlignment(m_tilePlace, Qt::AlignTop);
    return header;
}

QLayout* WebPageCard::makeAddressRow()
{
    m_address->setFont(Fonts::subheadline());
    m_address->setPlaceholderText("Web address, e.g. gnu.org");
    m_address->setAccessibleName("Web address");
    m_address->setAccessibleDescription(Wording::emptyAddressHint);
    // Return does the same as the button. The text is passed on as it stands, even when empty,
    // which the tooltip of the button describes as counting the page open in another app.
    connect(m_address, &QLineEdit::returnPressed, this,
            [this] { m_capture.captureAddress(m_address->text()); });

    auto* button = makeCountButton();
    auto* spinner = new Spinner(Spinner::smallSide, this);
    follow([this, button, spinner] {
        // Comes before the button is hidden: if the button has the focus, hiding it first would
        // let Qt move the focus on before the card could take it.
        setAddressEnabled(!m_capture.busy());
        button->setHidden(m_capture.busy());
        spinner->setVisible(m_capture.busy());
    });
    return row(6, {m_address, button, spinner});
}

QWidget* WebPageCard::makeCountButton()
{
    auto* button = new Button("Count", Button::Style::pill, this);
    connect(button, &Button::clicked, this, [this] { m_capture.captureAddress(m_address->text()); });

    // Depends on two things, whether the field is empty and which app was last in use, so it is
    // connected to a signal for each.
    const auto showToolTip = [this, button] {
        button->setToolTip(m_address->text().isEmpty() ? "Count the page open in " + m_capture.lastAppName()
                                                       : "Count every word on this page");
    };
    connect(m_address, &QLineEdit::textChanged, this, showToolTip);
    connect(&m_capture, &PageCapture::lastAppChanged, this, showToolTip);
    showToolTip();
    return button;
}

QWidget* WebPageCard::makeProgress()
{
    const QFont font = Fonts::callout(QFont::DemiBold);
    auto* status = new Label({}, font, Brand::teal, Label::Overflow::elideMiddle);
    auto* percentage = new Label({}, font, Brand::teal);
    percentage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the widest value is kept from the start, so the status beside it isn't squeezed
    // further as digits are added.
    percentage->setMinimumWidth(textSize("100%", font).width());
    auto* bar = new ProgressBar;
    bar->setAccessibleName("Page capture");

    follow([this, status, percentage, bar] {
        status->setText(m_capture.status());
        // Progress is a fraction: 0.426 is shown as 43%.
        percentage->setText(QString::number(qRound(m_capture.progress() * 100)) + '%');
        bar->setProgress(m_capture.progress());
    });
    // Wrapped in one widget so that the constructor can show and hide all of it with a single
    // call.
    return grouped(column(4, {row(6, {status, flexibleSpace(), percentage}), bar}));
}

// Lends the focus to the card and gives it back. It asks the window for its focus widget rather
// than using hasFocus(), which is false while another application is active, as may happen during
// a capture.
void WebPageCard::setAddressEnabled(bool enabled)
{
    // The card keeps the focus meanwhile, or Qt would pass it on to the switch of the card below.
    if (!enabled && isAncestorOf(window()->focusWidget()))
        setFocus();
    m_address->setEnabled(enabled);
    // The field gets the focus back only if the card still has it. If the user has moved elsewhere
    // in the window meanwhile, the focus stays there.
    if (enabled && window()->focusWidget() == this)
        m_address->setFocus();
}

void WebPageCard::follow(const std::function<void()>& show)
{
    connect(&m_capture, &PageCapture::changed, this, show);
    show();
}

} // namespace quorvel
