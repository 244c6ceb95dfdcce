/*
 * Paints a caption with wrapped chips to its right. The chip sizes are measured once, in the
 * constructor, and both heightForWidth() and paintEvent() arrange them through arrangement(), so
 * the height asked for fits what is drawn.
 */
#include "ui/detail/MissingWords.h"

#include "theme/Badges.h"
#include "theme/Fonts.h"
#include "theme/Shapes.h"

#include <QPaintEvent>

namespace quorvel {
namespace {

constexpr auto caption = "Missing";
constexpr int captionGap = 8;
constexpr int chipSpacing = 5;

QFont captionFont()
{
    return Fonts::subheadline(QFont::DemiBold);
}

TermChip chipOf(const QString& word)
{
    return {.text = word, .muted = true};
}

} // namespace

MissingWords::MissingWords(const QStringList& words, QWidget* parent)
    : QLabel(parent)
    , m_words(words)
    , m_indent(textSize(caption, captionFont()).width() + captionGap)
{
    // The label only holds the text, for screen readers.
    setTextFormat(Qt::PlainText);
    // Word wrap also gives the label a height-for-width size policy, which makes layouts ask
    // heightForWidth().
    setWordWrap(true);
    setText(QString(caption) + ": " + words.join(", "));
    m_chipSizes = TermChip::sizes(words);
}

FlowLayout::Arrangement MissingWords::arrangement(int width) const
{
    return FlowLayout::arrange(m_chipSizes, width - m_indent, chipSpacing);
}

int MissingWords::heightForWidth(int width) const
{
    return arrangement(width).size.height();
}

void MissingWords::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The height of the first chip lines the caption up with the first line of chips; value()
    // copes with an empty list.
    drawTextLine(painter, QRect(0, 0, m_indent, m_chipSizes.value(0).height()), caption, captionFont(),
                 Brand::secondary());

    const QList<QRect> frames = arrangement(width()).frames;
    for (qsizetype index = 0; index < frames.size(); ++index) {
        // Frames are arranged from x = 0 in the width left beside the caption, hence the shift.
        const QRect frame = frames[index].translated(m_indent, 0);
        if (frame.intersects(event->rect()))
            chipOf(m_words[index]).paint(painter, frame);
    }
}

} // namespace quorvel
