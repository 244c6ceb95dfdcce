/*
 * Shows the model's documents as painted rows without a widget for each. m_rows is a snapshot of
 * URLs in sorted order, and each painting looks the files up in the model again. New files and a
 * new sort order reload it at once, while changes to single files wait for m_reloadTimer. The
 * selection lives in the model: clicks and keys set it there, and selectionChanged leads back to
 * revealSelection(), which scrolls. Rows are placed by index, m_rowHeight and scroll offset alone,
 * so rowRect() and rowAt() must stay each other's inverse.
 */
#include "ui/documents/ResultsList.h"

#include "model/ScanModel.h"
#include "platform/Wording.h"
#include "platform/desktop/Workspace.h"
#include "theme/Progress.h"
#include "ui/documents/AccessibleResultsList.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

/// Results arrive by the thousand each second; the table is sorted once for all that came in this time.
constexpr auto reloadDelay = 120ms;
constexpr auto scrollDuration = 120ms;

} // namespace

ResultsList::ResultsList(ScanModel& model, QWidget* parent)
    : ScrollView(parent)
    , m_model(model)
{
    installAccessibleResultsList();
    setAccessibleName("Documents");
    viewport()->setMouseTracking(true);

    m_reloadTimer.setSingleShot(true);
    m_reloadTimer.setInterval(reloadDelay);
    m_reloadTimer.callOnTimeout(this, &ResultsList::reload);
    m_spinnerTimer.setSingleShot(true);
    m_spinnerTimer.setInterval(Spinner::frameInterval);
    m_spinnerTimer.callOnTimeout(viewport(), qOverload<>(&QWidget::update));

    m_scrolling.setDuration(scrollDuration.count());
    m_scrolling.setEasingCurve(QEasingCurve::OutQuad);
    // Setting the start and end values can change the animation's value too, so the bar follows
    // only while the animation runs.
    connect(&m_scrolling, &QVariantAnimation::valueChanged, this, [this](const QVariant& offset) {
        if (m_scrolling.state() == QAbstractAnimation::Running)
            verticalScrollBar()->setValue(offset.toInt());
    });

    connect(&model, &ScanModel::filesChanged, this, &ResultsList::reload);
    connect(&model, &ScanModel::sortOrderChanged, this, &ResultsList::reload);
    connect(&model, &ScanModel::termsChanged, viewport(), qOverload<>(&QWidget::update));
    // A running timer is left alone. Restarting it on each change would put the reload off for as
    // long as results keep streaming in.
    connect(&model, &ScanModel::fileChanged, this, [this] {
        if (!m_reloadTimer.isActive())
            m_reloadTimer.start();
    });
    connect(&model, &ScanModel::selectionChanged, this, &ResultsList::revealSelection);
    reload();
}

// With rows 40 high and an offset of 100, row 3 begins at 120 - 100 = 20. The result may lie
// outside the viewport, and -1 gives a place above the first row.
QRect ResultsList::rowRect(qsizetype row) const
{
    return {0, static_cast<int>(row) * m_rowHeight - scrollOffset(), viewport()->width(), m_rowHeight};
}

qsizetype ResultsList::rowAt(QPoint position) const
{
    // With rows 40 high and an offset of 100, a y of 30 gives 130 / 40 = 3. Division rounds
    // towards zero, so a point just above the viewport could pass for row 0; the test for the
    // viewport rules that out.
    const int row = (position.y() + scrollOffset()) / m_rowHeight;
    return viewport()->rect().contains(position) && row < m_rows.size() ? row : -1;
}

void ResultsList::select(const QUrl& url)
{
    m_model.setSelection(url);
    // The mouse reason keeps InnerFocusRing from showing its ring.
    setFocus(Qt::MouseFocusReason);
}

void ResultsList::reload()
{
    // This reload takes in what the timer was waiting for, so a pending one would only repeat the
    // work.
    m_reloadTimer.stop();
    m_rows = m_model.sortedFiles();
    setContentHeight(static_cast<int>(m_rows.size()) * m_rowHeight);
    viewport()->update();
}

std::optional<DocumentRow> ResultsList::documentRow(qsizetype row) const
{
    // value() turns an index outside the list, such as the -1 from rowAt(), into an empty URL
    // instead of failing. A document that has left the model since the last reload gives no row
    // either.
    const FileItem* file = m_model.file(m_rows.value(row));
    if (!file)
        return std::nullopt;

    DocumentRow shown{*file, m_model.terms(), rowRect(row), m_model.selection() == file->url};
    if (m_pointer && rowAt(*m_pointer) == row)
        shown.hover
            = isOnRemoveButton(*m_pointer) ? DocumentRow::Hover::removeButton : DocumentRow::Hover::row;
    return shown;
}

qsizetype ResultsList::selectedRow() const
{
    // Also -1 when the selected document is not in the snapshot.
    return m_model.selection() ? m_rows.indexOf(*m_model.selection()) : -1;
}

bool ResultsList::isOnRemoveButton(QPoint position) const
{
    const qsizetype row = rowAt(position);
    return row >= 0 && DocumentRow::removeButton(rowRect(row)).contains(position);
}

void ResultsList::setPointer(std::optional<QPoint> position)
{
    const auto target = [this](std::optional<QPoint> point) {
        return std::pair(point ? rowAt(*point) : -1, point && isOnRemoveButton(*point));
    };
    // Compared before the new position is stored. Moves within one row repaint nothing until they
    // enter or leave its remove button.
    if (target(position) != target(m_pointer))
        viewport()->update();
    m_pointer = position;
}

void ResultsList::moveSelection(qsizetype step)
{
    if (m_rows.isEmpty())
        return;
    const qsizetype last = m_rows.size() - 1;
    const qsizetype current = selectedRow();
    // Without a selection, a step down starts at the first row and a step up at the last.
    // Otherwise the step stops at the ends: from row 7 of 0 to 9, a step of 5 lands on 9.
    if (current < 0)
        m_model.setSelection(m_rows[step > 0 ? 0 : last]);
    else
        m_model.setSelection(m_rows[std::clamp<qsizetype>(current + step, 0, last)]);
}

void ResultsList::revealSelection()
{
    // The snapshot may be out of date; reloading first makes sure the scrolling aims at the row's
    // present place.
    if (m_reloadTimer.isActive())
        reload();
    viewport()->update();
    const qsizetype row = selectedRow();
    if (row < 0 || !isVisible())
        return;
    m_scrolling.stop();
    m_scrolling.setStartValue(scrollOffset());
    m_scrolling.setEndValue(offsetShowing(rowRect(row)));
    m_scrolling.start();
}

void ResultsList::showContextMenu(qsizetype row, QPoint position)
{
    if (row < 0)
        return;
    // The actions keep the URL rather than the row, since rows can move while the menu is open.
    const QUrl url = m_rows[row];
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction("Open", [url] { Workspace::open(url); });
    menu->addAction(Wording::showInFolder, [url] { Workspace::reveal(url); });
    menu->addSeparator();
    menu->addAction("Print Highlighted Copy…", [this, url] {
        // The call that follows names no document, so the selection has to be set first.
        m_model.setSelection(url);
        m_model.printHighlighted();
    });
    menu->addAction("Export Highlighted PDF…", [this, url] {
        m_model.setSelection(url);
        m_model.exportHighlighted();
    });
    menu->addSeparator();
    menu->addAction("Remove from List", [this, url] { m_model.remove({url}); });
    // viewportEvent() ignores the pointer's leaving while a popup is open, so the hover mark is
    // cleared here.
    connect(menu, &QMenu::aboutToHide, this, [this] { setPointer(std::nullopt); });
    menu->popup(viewport()->mapToGlobal(position));
}

void ResultsList::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // A strip from 0 to 199 at an offset of 100, with rows 40 high, covers rows 2 to 7. Indexes
    // past the last document are skipped below.
    const int first = (event->rect().top() + scrollOffset()) / m_rowHeight;
    const int last = (event->rect().bottom() + scrollOffset()) / m_rowHeight;
    for (int index = first; index <= last; ++index) {
        const std::optional<DocumentRow> row = documentRow(index);
        if (!row)
            continue;
        row->paint(painter);
        // Asked for by each painting, so that spinners stop when none is in view.
        if (row->file.status == FileItem::Status::reading && !m_spinnerTimer.isActive())
            m_spinnerTimer.start();
    }
}

void ResultsList::resizeEvent(QResizeEvent*)
{
    // The scroll range depends on the viewport's height, so it is worked out again although the
    // rows are the same.
    setContentHeight(static_cast<int>(m_rows.size()) * m_rowHeight);
}

bool ResultsList::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Leave:
        // A row stays marked while its menu is open.
        if (!QApplication::activePopupWidget())
            setPointer(std::nullopt);
        break;
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<DocumentRow> row = documentRow(rowAt(help->pos()));
        if (row)
            QToolTip::showText(help->globalPos(), row->toolTip(help->pos()), viewport(), row->rect);
        return true;
    }
    case QEvent::ContextMenu: {
        const QPoint position = static_cast<QContextMenuEvent*>(event)->pos();
        showContextMenu(rowAt(position), position);
        return true;
    }
    default:
        break;
    }
    return ScrollView::viewportEvent(event);
}

/// The menu key reaches the list itself rather than its viewport.
bool ResultsList::event(QEvent* event)
{
    if (event->type() != QEvent::ContextMenu)
        return ScrollView::event(event);
    const qsizetype row = selectedRow();
    const QPoint place = ColumnGrid(rowRect(row)).document.bottomLeft();
    // Clamped so that the menu opens at the list's edge when the selected row is scrolled out of
    // view. Without a selection the row is -1 and showContextMenu() does nothing.
    showContextMenu(row, {place.x(), std::clamp(place.y(), 0, viewport()->height())});
    return true;
}

void ResultsList::mousePressEvent(QMouseEvent* event)
{
    const qsizetype row = rowAt(event->pos());
    if (event->button() != Qt::LeftButton || row < 0)
        return;
    m_lastPressed = m_rows[row];
    if (isOnRemoveButton(event->pos()))
        m_pressedForRemoval = m_rows[row];
    else
        select(m_rows[row]);
}

void ResultsList::mouseMoveEvent(QMouseEvent* event)
{
    setPointer(event->pos());
}

void ResultsList::mouseReleaseEvent(QMouseEvent* event)
{
    // The exchange forgets the press wherever the button is released. URLs are compared rather
    // than rows, so a row that slid under the pointer meanwhile is not removed.
    const QUrl pressed = std::exchange(m_pressedForRemoval, {});
    if (isOnRemoveButton(event->pos()) && m_rows[rowAt(event->pos())] == pressed)
        m_model.remove({pressed});
}

// Qt sends this in place of a second press. When it opens nothing, it is passed on as a press,
// which lets quick clicks on a remove button count one by one.
void ResultsList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Rows may have moved since the first click, which selected the document that is meant.
    const bool opens = event->button() == Qt::LeftButton && rowAt(event->pos()) >= 0
        && !isOnRemoveButton(event->pos()) && m_model.selection();
    if (opens)
        Workspace::open(*m_model.selection());
    // A document removed by the first click lets the next row slide under the second.
    else if (rowAt(event->pos()) >= 0 && m_rows[rowAt(event->pos())] == m_lastPressed)
        mousePressEvent(event);
}

void ResultsList::keyPressEvent(QKeyEvent* event)
{
    const std::optional<QUrl> selection = m_model.selection();
    // At least 1, or the page keys would not move in a viewport lower than one row.
    const int rowsInView = std::max(viewport()->height() / m_rowHeight, 1);
    switch (event->key()) {
    case Qt::Key_Up:
        return moveSelection(-1);
    case Qt::Key_Down:
        return moveSelection(1);
    case Qt::Key_PageUp:
        return moveSelection(-rowsInView);
    case Qt::Key_PageDown:
        return moveSelection(rowsInView);
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!m_rows.isEmpty())
            m_model.setSelection(event->key() == Qt::Key_Home ? m_rows.first() : m_rows.last());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (selection)
            Workspace::open(*selection);
        return;
    case Shortcuts::removeDocument.key():
        if (selection)
            m_model.remove({*selection});
        return;
    default:
        ScrollView::keyPressEvent(event);
    }
}

} // namespace quorvel
