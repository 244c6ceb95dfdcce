/*
 * Builds the card of one word: a heading with the word and its count, then its snippets, then a
 * note of how many matches have no snippet. Up to four snippets become rows of the card itself;
 * more go into a scrolling box with a grip below it. Changes of the box's height or scroll
 * position are emitted as `boxChanged`, in the form that the constructor takes, so that a later
 * card can start where this one stood.
 */
#include "ui/detail/TermMatches.h"

#include "theme/Badges.h"
#include "theme/Fonts.h"
#include "theme/Shapes.h"
#include "theme/Stacks.h"
#include "ui/detail/LazyList.h"
#include "ui/detail/SnippetRow.h"
#include "ui/documents/DocumentTexts.h"
#include "ui/documents/ResizeHandle.h"

#include <QScrollBar>

namespace quorvel {
namespace {

constexpr int padding = 10;
constexpr int spacing = 6;
constexpr int mostSnippetsInPlace = 4;
constexpr int shortestBox = 80;
constexpr int tallestDraggedBox = 4000;
/// A double click shrinks a box that is taller than this, and opens any other to its full length.
constexpr int tallBox = 600;

int fullBoxHeight(qsizetype snippetCount)
{
    return static_cast<int>(snippetCount) * 24 + 20;
}

class SnippetBox : public LazyList {
public:
    SnippetBox(const TermResult& term, const QColor& color)
        : LazyList({8, 6, 10, 6}, spacing)
    {
        setAccessibleName("Matches of " + term.term);
        // All rows start from the same assumed height. The callback holds its own copies of the
        // snippets and the colour, since it may run after the constructor's arguments are gone.
        setRows(
            QList<int>(term.snippets.size(), SnippetRow::usualHeight()),
            [snippets = term.snippets, color](int index) { return new SnippetRow(snippets[index], color); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        fillRounded(painter, viewport()->rect(), 6, withOpacity(Brand::secondary(), 0.05));
    }
};

} // namespace

int TermMatches::estimatedHeight(const TermResult& term, int boxHeight, int lineHeight)
{
    const auto count = static_cast<int>(term.snippets.size());
    const int line = lineHeight + spacing;
    // Padding at both ends, the heading, then either the box and a line for its grip or one line
    // per snippet. With a lineHeight of 20, three snippets give 20 + 26 + 78 = 124, and ten in a
    // box of 180 give 20 + 26 + 180 + 26 = 252.
    return 2 * padding + line + (count > mostSnippetsInPlace ? boxHeight + line : count * line);
}

TermMatches::TermMatches(const TermResult& term, const QColor& color, Box box, QWidget* parent)
    : Card(padding, parent)
{
    content().setSpacing(spacing);
    content().addLayout(
        row(8,
            {new BadgeView(TermChip{term.term, color}),
             new BadgeView(CountPill{DocumentTexts::matchCount(term.count)}), flexibleSpace()}));

    if (term.snippets.size() > mostSnippetsInPlace) {
        addBox(term, color, box);
    } else {
        for (const Snippet& snippet : term.snippets)
            content().addWidget(new SnippetRow(snippet, color));
    }

    if (const qint64 unlisted = term.count - term.snippets.size(); unlisted > 0)
        content().addWidget(new Label(QString("+ %1 more").arg(unlisted), Fonts::caption(), Brand::tertiary));
}

void TermMatches::addBox(const TermResult& term, const QColor& color, Box box)
{
    m_box = new SnippetBox(term, color);
    m_box->setFixedHeight(box.height);
    // The true range is known only once the box is shown.
    m_box->verticalScrollBar()->setMaximum(box.scrollOffset + 1);
    // A scroll bar clamps its value to its range, so the maximum has to be raised first. The
    // connection follows only now, which keeps this restoring from being reported as a change.
    m_box->verticalScrollBar()->setValue(box.scrollOffset);
    connect(m_box->verticalScrollBar(), &QScrollBar::valueChanged, this, &TermMatches::reportBox);
    content().addWidget(m_box);

    auto* grip = new ResizeHandle(ResizeHandle::Look::grip, this);
    grip->setToolTip("Drag to resize; double-click to show all");
    grip->setAccessibleName("Resize the list of matches");
    content().addWidget(grip);

    const auto dragTo
        = [this](int wanted) { setBoxHeight(std::clamp(wanted, shortestBox, tallestDraggedBox)); };
    // A drag's translation is added to the height at the press, not to the current one, which
    // would count earlier movement again. A nudge is a step from the current height.
    connect(grip, &ResizeHandle::pressed, this, [this] { m_dragStart = m_box->height(); });
    connect(grip, &ResizeHandle::dragged, this,
            [this, dragTo](int, int translation) { dragTo(m_dragStart + translation); });
    connect(grip, &ResizeHandle::nudged, this,
            [this, dragTo](int distance) { dragTo(m_box->height() + distance); });
    connect(grip, &ResizeHandle::doubleClicked, this, [this, count = term.snippets.size()] {
        // With ten snippets, a box of up to 600 goes to 10 * 24 + 20 = 260, and a taller one back
        // to the default of 180.
        setBoxHeight(m_box->height() > tallBox ? Box().height : fullBoxHeight(count));
    });
}

void TermMatches::setBoxHeight(int height)
{
    m_box->setFixedHeight(height);
    reportBox();
}

// `m_box` is null in a card without a box, so this must be reached only through the connections
// made in addBox.
void TermMatches::reportBox()
{
    Q_EMIT boxChanged({m_box->height(), m_box->verticalScrollBar()->value()});
}

} // namespace quorvel
