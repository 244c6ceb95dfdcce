/*
 * Stacks the word list, the editor, the matching options and the two capture cards in one
 * scrolling column. The sections are built first and then handed to scrollInto(), so code that
 * needs the scroll area's widget looks it up later, when a signal arrives. Words and options live
 * in the ScanModel: the sections write to it and refresh themselves from its signals. Two
 * connections keep the focused row and the editor in view.
 */
#include "ui/sidebar/TermsSidebar.h"

#include "model/ScanModel.h"
#include "theme/Fonts.h"
#include "theme/Label.h"
#include "theme/Stacks.h"
#include "theme/Surfaces.h"
#include "ui/sidebar/DocumentsToggle.h"
#include "ui/sidebar/OptionToggle.h"
#include "ui/sidebar/ScreenCard.h"
#include "ui/sidebar/WebPageCard.h"
#include "ui/sidebar/WordEditor.h"
#include "ui/sidebar/WordListMenu.h"
#include "ui/sidebar/WordRows.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <array>

namespace quorvel {

namespace {

constexpr int narrowest = 280;
constexpr int inset = 14;

// The pointer to member lets one loop in makeOptions() read and write whichever flag a row stands
// for; a new option needs just a new entry in the array.
struct Option {
    const char* title;
    const char* detail;
    bool MatchOptions::*field;
};

constexpr std::array matchOptions{
    Option{"Whole words only", "“art” won’t match “start”", &MatchOptions::wholeWord},
    Option{"Match case", "“Go” won’t match “go”", &MatchOptions::caseSensitive},
    Option{"Ignore accents", "“cafe” matches “café”", &MatchOptions::ignoreDiacritics},
};

QLayout* makeHeader(DocumentsPane& pane)
{
    auto* name = new Label("Quorvel", Fonts::title3(QFont::Bold));
    auto* tagline = new Label("Find many words at once", Fonts::caption(), Brand::secondary);
    auto* header
        = row(10, {new AppMark(34), column(0, {name, tagline}), flexibleSpace(), new DocumentsToggle(pane)});
    header->setContentsMargins(0, 4, 0, 0);
    return header;
}

} // namespace

TermsSidebar::TermsSidebar(ScanModel& model, ScreenOverlay& overlay, PageCapture& pageCapture,
                           ScrollCapture& scrollCapture, Dialogs& dialogs, DocumentsPane& pane,
                           QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_scrollArea(new QScrollArea)
{
    // The scroll area must exist before this line, because makeEditor() already connects to its
    // scroll bar while the sections are being built.
    scrollInto(column(16,
                      {
                          makeHeader(pane),
                          makeWordList(overlay, dialogs),
                          makeEditor(),
                          makeOptions(),
                          new WebPageCard(pageCapture),
                          new ScreenCard(overlay, scrollCapture),
                          flexibleSpace(Qt::Vertical),
                      }));
}

// The horizontal scroll bar is switched off, so whatever doesn't fit in the width could not be
// reached. Hence the content's own minimum counts too: content of 270 beside a bar of 14 gives 284
// rather than 280.
QSize TermsSidebar::minimumSizeHint() const
{
    // In a wide interface font the cards need a little more.
    const int needed = m_scrollArea->widget()->minimumSizeHint().width()
        + m_scrollArea->verticalScrollBar()->sizeHint().width();
    return {std::max(narrowest, needed), QWidget::minimumSizeHint().height()};
}

void TermsSidebar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Brand::sidebar());
}

QLayout* TermsSidebar::makeWordList(const ScreenOverlay& overlay, Dialogs& dialogs)
{
    auto* rows = new WordRows(m_model, overlay);
    connect(rows, &WordRows::rowFocused, this, [this, rows](const QRect& frame) {
        // The frame is in the coordinates of the rows, but ensureVisible() expects those of the
        // scrolled widget. A margin of one row height around the middle shows the row plus half a
        // row above and below it.
        const QPoint middle = rows->mapTo(m_scrollArea->widget(), frame.center());
        m_scrollArea->ensureVisible(middle.x(), middle.y(), 0, frame.height());
    });
    return column(8, {new WordListMenu(m_model, dialogs), rows});
}

QLayout* TermsSidebar::makeEditor()
{
    auto* caption = new SectionLabel({});
    auto* editor = new WordEditor(m_model);
    auto* hint = new Label("One per line or comma-separated. Quote phrases that contain commas.",
                           Fonts::caption(), Brand::secondary, Label::Overflow::wrap);
    editor->setAccessibleDescription(hint->text());

    // The same text serves as the visible caption and as the editor's name for screen readers, and
    // it changes when the list becomes empty or gets its first word.
    const auto showCaption = [this, caption, editor] {
        const QString text = m_model.terms().isEmpty() ? "Words to find" : "Edit words";
        caption->setCaption(text);
        editor->setAccessibleName(text);
    };
    connect(&m_model, &ScanModel::termsChanged, this, showCaption);
    showCaption();

    // New rows push the editor down; follow it, so that the user still sees what they type.
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this, editor] {
        // Loading a list into the editor with setPlainText() clears the modified flag, so
        // switching lists doesn't scroll the column; typing sets the flag.
        if (!editor->hasFocus() || !editor->document()->isModified())
            return;
        // geometry() is relative to the parent, which here is the scrolled widget itself. If the
        // editor were put inside another widget, this point would need mapping as in
        // makeWordList().
        const QPoint middle = editor->geometry().center();
        // Half the height plus the inset takes in the whole editor: at a height of 130 the margin
        // is 79, which leaves 14 pixels free above and below.
        m_scrollArea->ensureVisible(middle.x(), middle.y(), 0, editor->height() / 2 + inset);
    });
    return column(8, {caption, editor, hint});
}

QWidget* TermsSidebar::makeOptions()
{
    auto* card = new Card(12);
    card->content().setSpacing(8);
    card->content().addWidget(new SectionLabel("Matching"));

    for (const Option& option : matchOptions) {
        auto* toggle = new OptionToggle(option.title, option.detail);
        card->content().addWidget(toggle);

        const auto showValue = [this, toggle, option] { toggle->setOn(m_model.options().*option.field); };
        connect(&m_model, &ScanModel::optionsChanged, toggle, showValue);
        showValue();
        connect(toggle, &OptionToggle::flipped, this, [this, option](bool on) {
            // The model takes the options as a whole, so this starts from its present ones and
            // changes a single flag; the others keep their values.
            MatchOptions options = m_model.options();
            options.*option.field = on;
            m_model.setOptions(options);
        });
    }
    return card;
}

void TermsSidebar::scrollInto(QLayout* sections)
{
    // The scroll bar stands in the right margin, unseen until it is needed, so nothing moves when it appears.
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int barWidth = m_scrollArea->verticalScrollBar()->sizeHint().width();
    // The bar takes its width out of the right margin. With a bar of 10, the margin is 4 and the
    // content still ends 14 pixels from the edge, as on the left.
    sections->setContentsMargins(inset, inset, inset - barWidth, inset);

    m_scrollArea->setWidget(grouped(sections));
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget(), which turns this property on. With both backgrounds off, the
    // colour from paintEvent() shows through.
    m_scrollArea->widget()->setAutoFillBackground(false);
    setLayout(column(0, {m_scrollArea}));
}

} // namespace quorvel
