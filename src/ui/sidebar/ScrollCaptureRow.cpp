/*
 * Shows a title with one button, and below them either an explanation or the capture's status.
 * Everything that varies is read from the ScrollCapture in one function, run once at the start and
 * again at each changed signal, so the row keeps no state of its own.
 */
#include "ui/sidebar/ScrollCaptureRow.h"

#include "capture/scroll/ScrollCapture.h"
#include "platform/Wording.h"
#include "theme/Button.h"
#include "theme/Stacks.h"
#include "ui/sidebar/CaptureCard.h"

namespace quorvel {

ScrollCaptureRow::ScrollCaptureRow(ScrollCapture& capture, QWidget* parent)
    : QWidget(parent)
{
    const QFont strong = Fonts::callout(QFont::DemiBold);
    auto* title = new Label("Whole page in any app", strong, Brand::primary, Label::Overflow::wrap);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* explanation = CaptureCard::makeCaption(Wording::scrollCaptureExplanation);
    auto* status = new Label({}, strong, Brand::teal, Label::Overflow::wrap);
    // One button in two roles, so that it keeps the keyboard when the capture starts.
    auto* button = new Button({}, Button::Style::pill);

    // Beside the button, the long texts would have room for three words a line.
    QBoxLayout* heading = row(8, {title, button});
    heading->setStretchFactor(title, 1);
    setLayout(column(4, {heading, explanation, status}));

    // An empty status brings back the explanation, so one of the two texts is visible at a time.
    // The button goes by isOn() instead, so a message can stay on view while the button already
    // offers a new capture.
    const auto showState = [&capture, explanation, status, button] {
        explanation->setVisible(capture.status().isEmpty());
        status->setVisible(!capture.status().isEmpty());
        status->setText(capture.status());
        button->setText(capture.isOn() ? "Stop Here" : "Scroll Capture");
        button->setToolTip(capture.isOn() ? "" : "Quorvel scrolls the page in any app and counts all of it");
    };
    connect(&capture, &ScrollCapture::changed, this, showState);
    // The role is decided by isOn() at the moment of the click, not by the text on the button.
    connect(button, &Button::clicked, &capture, [&capture] {
        if (capture.isOn())
            capture.done();
        else
            capture.start();
    });
    showState();
}

} // namespace quorvel
