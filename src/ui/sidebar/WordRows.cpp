/*
 * Shows the words as a list view whose rows are painted, not built as widgets. For each paint,
 * tooltip or spoken description, rowAt puts together a fresh WordRow from the scan model and the
 * overlay, so a changed color or count needs only a repaint, while changed terms go through
 * showTerms. A row's number is also its term's number in the model, the palette and the overlay's
 * counts.
 */
#include "ui/sidebar/WordRows.h"

#include "model/ScanModel.h"
#include "overlay/ScreenOverlay.h"
#include "platform/HexColor.h"
#include "theme/InkChart.h"
#include "theme/Popover.h"

#include <QHelpEvent>
#include <QStringListModel>
#include <QToolTip>

#include <algorithm>

namespace quorvel {

namespace {

/// Below each row, as part of its item.
constexpr int rowGap = 6;

} // namespace

class WordRows::Words : public QStringListModel {
public:
    explicit Words(WordRows& view)
        : QStringListModel(&view)
        , m_view(view)
    {
    }

    // Enabled is enough for clicks and the keyboard to reach a row; without the other flags it
    // cannot be selected, edited or dragged.
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The counts are described when they are asked for, so the string list holds nothing but
        // the terms.
        return role == Qt::AccessibleDescriptionRole ? m_view.rowAt(index).description()
                                                     : QStringListModel::data(index, role);
    }

private:
    WordRows& m_view;
};

class WordRows::Delegate : public QAbstractItemDelegate {
public:
    explicit Delegate(WordRows& view)
        : QAbstractItemDelegate(&view)
        , m_view(view)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // A vertical list stretches its items to the viewport, so the width of 1 is only a token.
        return {1, WordRow::height() + rowGap};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_view.rowAt(index).paint(*painter, m_view.emphasisOf(index, option.state));
    }

private:
    WordRows& m_view;
};

WordRows::WordRows(ScanModel& model, const ScreenOverlay& overlay, QWidget* parent)
    : QListView(parent)
    , m_model(model)
    , m_overlay(overlay)
    , m_words(new Words(*this))
{
    setAccessibleName("Words");
    setModel(m_words);
    setItemDelegate(new Delegate(*this));
    setUniformItemSizes(true);
    setSelectionMode(NoSelection);
    // A click does not take the focus, so only the keyboard brings out the focused border.
    setFocusPolicy(Qt::TabFocus);
    setFrameShape(NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAutoScroll(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // Hover events repaint rows as the pointer comes and goes, which emphasisOf relies on for the
    // pointed look.
    viewport()->setAttribute(Qt::WA_Hover);
    showTerms();

    connect(this, &QListView::clicked, this, &WordRows::chooseColor);
    connect(&model, &ScanModel::termsChanged, this, &WordRows::showTerms);
    const auto repaintRows = [this] { viewport()->update(); };
    connect(&model, &ScanModel::customColorsChanged, this, repaintRows);
    connect(&model, &ScanModel::filesChanged, this, repaintRows);
    connect(&model, &ScanModel::fileChanged, this, repaintRows);
    connect(&overlay, &ScreenOverlay::changed, this, repaintRows);
}

QModelIndex WordRows::indexAt(const QPoint& position) const
{
    const QModelIndex index = QListView::indexAt(position);
    // The gap belongs to the item but not to the row. With a row of 30 and the gap of 6, the first
    // item's bottom() is 35, so y from 0 to 29 hits it and 30 to 35 hits nothing. The base class
    // finds its mouse targets through this override too, so a click in the gap opens no chart.
    return position.y() <= visualRect(index).bottom() - rowGap ? index : QModelIndex();
}

bool WordRows::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        event->ignore(); // it is the sidebar that scrolls
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        // An empty text hides a tip that is still showing, and the rectangle hides it once the
        // pointer leaves the item.
        QToolTip::showText(help->globalPos(),
                           index.isValid() ? rowAt(index).toolTipAt(help->pos()) : QString(), viewport(),
                           visualRect(index));
        return true;
    }
    return QListView::viewportEvent(event);
}

void WordRows::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        chooseColor(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
    // Sent after the base class has handled the key, so that the frame is that of the row just
    // reached.
    Q_EMIT rowFocused(visualRect(currentIndex()));
}

void WordRows::focusInEvent(QFocusEvent* event)
{
    // The base class goes first: if no row is current yet, it picks one, and the frame below needs
    // it.
    QListView::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        Q_EMIT rowFocused(visualRect(currentIndex()));
}

WordRow WordRows::rowAt(const QModelIndex& index) const
{
    std::optional<ScreenCount> onScreen;
    // The overlay may hold fewer counts than there are terms; a row past their end simply shows
    // none.
    if (index.isValid() && index.row() < m_overlay.termCounts().size())
        onScreen = {m_overlay.termCounts()[index.row()], m_overlay.countsApp()};
    // The term is read by the display role, which Words hands to the string list. The description
    // role would lead back into this method.
    return {
        .frame = visualRect(index).adjusted(0, 0, 0, -rowGap),
        .term = index.data().toString(),
        .color = colorFromHex(m_model.hex(index.row())),
        .total = m_model.totalMatches(index.row()),
        .onScreen = onScreen,
    };
}

WordRow::Emphasis WordRows::emphasisOf(const QModelIndex& index, QStyle::State state) const
{
    if (state & QStyle::State_HasFocus)
        return WordRow::Emphasis::focused;
    // Keeps the row marked while its chart is open, even when the pointer has moved on to the
    // chart. m_chart turns null by itself when the popover is destroyed.
    const bool isChoosing = m_chart && index == currentIndex();
    return isChoosing || (state & QStyle::State_MouseOver) ? WordRow::Emphasis::pointed
                                                           : WordRow::Emphasis::none;
}

// Refills the rows and fixes the height to hold them all: three rows of 30 with gaps of 6 take 3 *
// 36 - 6 = 102, as the last gap is left off. No terms would give -6, which is clamped to 0.
void WordRows::showTerms()
{
    // The chart was opened for a word that may no longer stand in its row.
    if (m_chart)
        m_chart->close();

    const QStringList& terms = m_model.terms();
    m_words->setStringList(terms);
    // Half of what a widget may measure leaves room for the rest of the sidebar.
    setFixedHeight(static_cast<int>(
        std::clamp<qsizetype>(terms.size() * (WordRow::height() + rowGap) - rowGap, 0, QWIDGETSIZE_MAX / 2)));
    // Showing a widget that has no parent would open it as a window of its own, so without one
    // this only hides.
    if (parentWidget() || terms.isEmpty())
        setHidden(terms.isEmpty());
}

void WordRows::chooseColor(const QModelIndex& index)
{
    // The keyboard can ask with no row current.
    if (!index.isValid())
        return;
    const int term = index.row();
    const QStringList& palette = m_model.engine().palette();
    // The automatic color goes round the palette: with 8 colors, term 10 gets number 2. The
    // palette must not be empty, or the remainder would divide by zero.
    const InkChart::Word word{
        .current = m_model.hex(term),
        .automatic = palette[term % palette.size()],
        .isCustom = m_model.hasCustomColor(term),
    };
    // The term's number is kept by value, and stays right because showTerms closes the chart when
    // the terms change.
    const auto pick = [this, term](const std::optional<QString>& hex) {
        m_model.setColor(hex, term);
        m_chart->close();
    };

    m_chart = new Popover(new InkChart(word, pick), this);
    // Repaints once the chart is gone, so that its row loses the pointed look that emphasisOf gave
    // it.
    connect(m_chart, &QObject::destroyed, viewport(), qOverload<>(&QWidget::update));
    m_chart->showBeside(rowAt(index).frame);
}

} // namespace quorvel
