/*
 * Draws plain text on one line, shortened if need be, or wrapped over several. Measuring and
 * painting share wrap() for wrapped text, and textSize() and drawTextLine() for a single line. The
 * colour is a function called at each painting, so a label follows the appearance.
 */
#include "theme/Label.h"

#include "theme/Fonts.h"
#include "theme/Shapes.h"

#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace quorvel {

namespace {

/// Breaks the label's text into lines of at most `width`, and gives the size of them all.
QSize wrap(QTextLayout& layout, const QLabel& label, int width)
{
    QTextOption option(label.alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(label.font());
    // QTextLayout does not break at a newline, but does at a line separator.
    layout.setText(label.text().replace('\n', QChar::LineSeparator));

    QSize size(0, 0);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's extent is read. Heights are rounded up line by
        // line: three lines of 15.2 take 48.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, size.height()));
        size = {std::max(size.width(), qCeil(line.naturalTextWidth())), size.height() + qCeil(line.height())};
    }
    layout.endLayout();
    return size;
}

} // namespace

Label::Label(const QString& text, const QFont& font, DynamicColor color, Overflow overflow, QWidget* parent)
    : QLabel(parent)
    , m_color(std::move(color))
    , m_overflow(overflow)
{
    setTextFormat(Qt::PlainText);
    // Also makes QLabel's size policy depend on the width, so that layouts ask heightForWidth().
    setWordWrap(overflow == Overflow::wrap);
    setFont(font);
    setText(text);
}

QSize Label::sizeHint() const
{
    if (m_overflow != Overflow::wrap)
        return textSize(text(), font()).grownBy(contentsMargins());
    QTextLayout layout;
    // Without a maximum width this is one line per paragraph; a maximum of 300 gives the size of
    // the text wrapped at 300.
    return wrap(layout, *this, maximumWidth()).grownBy(contentsMargins());
}

QSize Label::minimumSizeHint() const
{
    // A label that may shrink goes down to an ellipsis; keepWhole asks for its full text.
    return m_overflow == Overflow::keepWhole ? sizeHint() : textSize("…", font()).grownBy(contentsMargins());
}

int Label::heightForWidth(int width) const
{
    // -1 tells Qt that the height doesn't depend on the width.
    if (m_overflow != Overflow::wrap)
        return -1;
    const QMargins margins = contentsMargins();
    QTextLayout layout;
    return wrap(layout, *this, width - margins.left() - margins.right()).grownBy(margins).height();
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect room = contentsRect();
    if (m_overflow != Overflow::wrap) {
        drawTextLine(painter, room, text(), font(), m_color(), alignment() & Qt::AlignHorizontal_Mask,
                     m_overflow == Overflow::elideMiddle ? Qt::ElideMiddle : Qt::ElideRight);
        return;
    }

    QTextLayout layout;
    // wrap() must run before draw(), as it lays out the lines. In a room 40 high, centred text of
    // 30 starts 5 down; text taller than the room starts at its top, not above it.
    const int spare = room.height() - wrap(layout, *this, room.width()).height();
    painter.setPen(m_color());
    layout.draw(&painter,
                room.topLeft() + QPoint(0, alignment() & Qt::AlignVCenter ? std::max(0, spare / 2) : 0));
}

SectionLabel::SectionLabel(const QString& text, QWidget* parent)
    : Label({}, captionFont(), Brand::secondary, Overflow::keepWhole, parent)
{
    setCaption(text);
}

QFont SectionLabel::captionFont()
{
    return Fonts::tracked(Fonts::system(11, QFont::Bold), 0.6);
}

void SectionLabel::setCaption(const QString& text)
{
    setText(text.toUpper());
}

QString withoutMnemonics(QString text)
{
    // Qt shows a doubled ampersand as one where a single one would mark a shortcut: "Salt &
    // Pepper" becomes "Salt && Pepper" and reads as typed.
    return text.replace('&', "&&");
}

} // namespace quorvel
