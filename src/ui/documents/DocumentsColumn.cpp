/*
 * Shows a prompt while there are no documents and otherwise the table with its detail pane, and
 * takes files dropped anywhere on it. refresh derives what is visible and lit from the model's
 * files and m_dropTargeted; it runs at construction, on filesChanged and when a drag enters,
 * leaves or drops. The children lie on top of one another, each given the full rectangle at a
 * resize. Dropped URLs go to the model, and a change of its files comes back through filesChanged.
 */
#include "ui/documents/DocumentsColumn.h"

#include "model/ScanModel.h"
#include "theme/Brand.h"
#include "theme/Shapes.h"
#include "ui/detail/DetailPane.h"
#include "ui/documents/DetailSplit.h"
#include "ui/documents/DropPrompt.h"
#include "ui/documents/ResultsTable.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

namespace quorvel {

using namespace std::chrono_literals;

/// Lies over the table and the detail pane, and fades in while a drag hovers over them.
class DropHighlight : public QWidget {
public:
    explicit DropHighlight(QWidget* parent)
        : QWidget(parent)
        , m_opacity(*this, 150ms)
    {
        // The highlight covers the whole column even when nothing of it is painted, so without
        // this it would take the clicks meant for the views below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setLit(bool lit) { m_opacity.moveTo(lit ? 1 : 0); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_opacity.value() == 0)
            return;
        constexpr int inset = 8;
        constexpr double radius = 14;
        const QRect frame = rect().adjusted(inset, inset, -inset, -inset);
        QPainter painter(this);
        painter.setOpacity(m_opacity.value());
        fillRounded(painter, frame, radius, Brand::wash());
        strokeRounded(painter, frame, radius, Brand::tint(), 2.5, {8, 5});
    }

private:
    AnimatedValue m_opacity;
};

namespace {

/// Never as a move, whatever the source proposes: it would then delete the files.
void acceptAsCopy(QDropEvent& event)
{
    // A source that offers no copy gets a link. Accepting with accept() keeps the action set here,
    // where acceptProposedAction() would bring back the source's own.
    event.setDropAction(event.possibleActions() & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
    event.accept();
}

// isAncestorOf is false for null, so the case that nothing has the focus needs no test of its own.
void setShown(QWidget& view, bool shown)
{
    // Else the focus would pass to whichever control is next, as if Tab had been pressed.
    if (!shown && view.isAncestorOf(QApplication::focusWidget()))
        QApplication::focusWidget()->clearFocus();
    view.setVisible(shown);
}

} // namespace

DocumentsColumn::DocumentsColumn(ScanModel& model, Settings& settings, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_prompt(new DropPrompt(this))
{
    auto* detail = new DetailPane(model, settings);
    m_split = new DetailSplit(new ResultsTable(model), detail, settings, this);
    // Made last because later siblings are stacked above earlier ones; the highlight has to lie
    // over the split.
    m_highlight = new DropHighlight(this);

    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_prompt, &DropPrompt::chooseFilesRequested, this, &DocumentsColumn::addFilesRequested);
    connect(detail, &DetailPane::addFilesRequested, this, &DocumentsColumn::addFilesRequested);
    connect(&model, &ScanModel::filesChanged, this, &DocumentsColumn::refresh);
    // Sets the first state, as the model may hold files already and no signal tells of them.
    refresh();
}

void DocumentsColumn::setDropTargeted(bool targeted)
{
    m_dropTargeted = targeted;
    refresh();
}

void DocumentsColumn::refresh()
{
    const bool empty = m_model.files().isEmpty();
    setShown(*m_prompt, empty);
    setShown(*m_split, !empty);
    m_prompt->setTargeted(m_dropTargeted);
    // While the list is empty, the prompt alone shows that a drag is over the column.
    m_highlight->setLit(m_dropTargeted && !empty);
}

void DocumentsColumn::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Brand::cream());
}

void DocumentsColumn::resizeEvent(QResizeEvent*)
{
    m_prompt->setGeometry(rect());
    m_split->setGeometry(rect());
    m_highlight->setGeometry(rect());
}

void DocumentsColumn::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends no moves and no drop after an enter event that was not accepted, so the handlers
    // below need not test for URLs again.
    if (!event->mimeData()->hasUrls())
        return;
    acceptAsCopy(*event);
    setDropTargeted(true);
}

void DocumentsColumn::dragMoveEvent(QDragMoveEvent* event)
{
    // Each move event brings its own action, so the choice of a copy has to be repeated.
    acceptAsCopy(*event);
}

void DocumentsColumn::dragLeaveEvent(QDragLeaveEvent*)
{
    setDropTargeted(false);
}

void DocumentsColumn::dropEvent(QDropEvent* event)
{
    acceptAsCopy(*event);
    // A drop is not followed by a leave event, so the highlight has to be put out here.
    setDropTargeted(false);
    m_model.add(event->mimeData()->urls());
}

} // namespace quorvel
