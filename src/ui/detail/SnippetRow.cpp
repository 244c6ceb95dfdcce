/*
 * Draws a snippet with its match highlighted, and handles selection itself with a text layout of
 * its own. wrapped() breaks the text for a width and serves measuring, painting and hit testing
 * alike, so they agree on the lines. Mouse and keyboard handlers change the selection through
 * select(), which stores two character positions and repaints. These positions count in text() and
 * in the layout alike.
 */
#include "ui/detail/SnippetRow.h"

#include "theme/Brand.h"
#include "theme/Fonts.h"
#include "theme/Shapes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <QtMath>

namespace quorvel {

int SnippetRow::usualHeight()
{
    return textSize({}, Fonts::callout()).height();
}

SnippetRow::SnippetRow(const Snippet& snippet, const QColor& color, QWidget* parent)
    : QLabel(parent)
{
    // The label only holds the text, for screen readers; it would need markup to show the match.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(snippet.before + snippet.match + snippet.after);
    // Key events for copying and the clearing in focusOutEvent() both depend on the row taking
    // focus.
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);

    QTextLayout::FormatRange match{
        static_cast<int>(snippet.before.size()), static_cast<int>(snippet.match.size()), {}};
    match.format.setBackground(color);
    match.format.setForeground(Qt::black);
    match.format.setFontWeight(QFont::DemiBold);

    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // QTextLayout breaks lines at the separator, not at '\n'. One character replaces one, so
    // positions still match text().
    m_layout.setText(text().replace('\n', QChar::LineSeparator));
    m_layout.setFont(Fonts::callout());
    m_layout.setTextOption(option);
    m_layout.setFormats({match});
    m_layout.setCacheEnabled(true);
}

int SnippetRow::heightForWidth(int width) const
{
    return qCeil(wrapped(width).boundingRect().height());
}

const QTextLayout& SnippetRow::wrapped(int width) const
{
    // Stores the new width and compares the old one. Measuring and then painting at 300 breaks the
    // lines once; another width breaks them again in the same layout.
    if (std::exchange(m_wrappedWidth, width) == width)
        return m_layout;
    int top = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top));
        top += qCeil(line.height());
    }
    m_layout.endLayout();
    return m_layout;
}

int SnippetRow::cursorAt(QPoint position) const
{
    const QTextLayout& layout = wrapped(width());
    int line = 0;
    // Finds the last line that starts at or above the position. A point above the text gives the
    // first line, one below it the last.
    while (line + 1 < layout.lineCount() && layout.lineAt(line + 1).y() <= position.y())
        ++line;
    return layout.lineAt(line).xToCursor(position.x());
}

void SnippetRow::select(int anchor, int cursor)
{
    // The anchor stays where a drag began and the cursor may lie before it: anchor 9 and cursor 4
    // select five characters from 4. Equal values mean no selection.
    m_anchor = anchor;
    m_cursor = cursor;
    update();
}

QString SnippetRow::selection() const
{
    return text().mid(std::min(m_anchor, m_cursor), std::abs(m_cursor - m_anchor));
}

void SnippetRow::copy() const
{
    QGuiApplication::clipboard()->setText(m_anchor == m_cursor ? text() : selection());
}

void SnippetRow::selectAll()
{
    select(0, static_cast<int>(text().size()));
}

void SnippetRow::paintEvent(QPaintEvent*)
{
    QTextLayout::FormatRange selected{std::min(m_anchor, m_cursor), std::abs(m_cursor - m_anchor), {}};
    selected.format.setBackground(palette().highlight());
    selected.format.setForeground(palette().highlightedText());

    QPainter painter(this);
    painter.setPen(Brand::secondary());
    wrapped(width()).draw(&painter, {}, {selected});
}

void SnippetRow::mousePressEvent(QMouseEvent* event)
{
    // Other buttons leave the selection alone, so the context menu can still copy it.
    if (event->button() == Qt::LeftButton)
        select(cursorAt(event->pos()), cursorAt(event->pos()));
}

void SnippetRow::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        select(m_anchor, cursorAt(event->pos()));
}

void SnippetRow::mouseReleaseEvent(QMouseEvent*)
{
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // Fills the separate mouse selection on platforms that have one; a plain click leaves its
    // content as it is.
    if (m_anchor != m_cursor && clipboard.supportsSelection())
        clipboard.setText(selection(), QClipboard::Selection);
}

void SnippetRow::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text());
    // Capped so that a double click after the last character still finds a word. In "red fox",
    // cursor 5 gives the next boundary 7, then the previous one 4, which selects "fox".
    words.setPosition(std::min<qsizetype>(cursorAt(event->pos()), text().size() - 1));
    const auto end = static_cast<int>(words.toNextBoundary());
    select(static_cast<int>(words.toPreviousBoundary()), end);
}

void SnippetRow::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy)
        copy();
    else if (event == QKeySequence::SelectAll)
        selectAll();
    else
        event->ignore();
}

void SnippetRow::contextMenuEvent(QContextMenuEvent* event)
{
    // popup() returns at once, so the menu has to delete itself when it closes.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction("Copy", this, &SnippetRow::copy);
    menu->popup(event->globalPos());
}

void SnippetRow::focusOutEvent(QFocusEvent* event)
{
    // Opening the context menu or switching windows also takes the focus, but must not lose the
    // selection.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        select(0, 0);
}

} // namespace quorvel
