/*
 * Stacks a header of column titles on the list of rows. The two share only the model: a click on a
 * title sets its sort order, and sortOrderChanged makes the header lay itself out again and the
 * list reload. Titles are placed with ColumnGrid, which the list uses for its rows too.
 */
#include "ui/documents/ResultsTable.h"

#include "model/ScanModel.h"
#include "theme/FocusRing.h"
#include "theme/Label.h"
#include "theme/Shapes.h"
#include "theme/Stacks.h"
#include "theme/Symbols.h"
#include "ui/documents/ResultsList.h"

#include <QAbstractButton>
#include <QStyle>

namespace quorvel {
namespace {

constexpr int headerPadding = 9;
constexpr int chevronSide = 8;
constexpr int chevronGap = 3;

// Keeps no sort state of its own; the model says whether this column sorts and in which direction.
class SortButton : public QAbstractButton {
public:
    SortButton(const QString& title, SortOrder firstOrder, ScanModel& model, QWidget* parent)
        : QAbstractButton(parent)
        , m_firstOrder(firstOrder)
        , m_model(model)
    {
        setText(title);
        setToolTip("Sort by " + title.toLower());
        FocusRing::setRadius(*this, 2);
        connect(this, &QAbstractButton::clicked, this, &SortButton::sort);
    }

    // Measures the upper-case text that paintEvent() draws. A title 60 wide asks for 71 while it
    // sorts, 3 for the gap and 8 for the chevron.
    QSize sizeHint() const override
    {
        return textSize(text().toUpper(), SectionLabel::captionFont())
            + QSize(isSorted() ? chevronGap + chevronSide : 0, 0);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawTextLine(painter, rect(), text().toUpper(), SectionLabel::captionFont(), Brand::secondary());
        if (isSorted()) {
            paintSymbol(painter, QRect(width() - chevronSide, 0, chevronSide, height()),
                        isDescending() ? Symbol::chevronDown : Symbol::chevronUp, Brand::tint());
        }
    }

private:
    bool isSorted() const { return m_model.sortOrder().key == m_firstOrder.key; }
    bool isDescending() const { return m_model.sortOrder().order == Qt::DescendingOrder; }

    void sort()
    {
        // For "Matches", the first click sorts descending, the second ascending, the third
        // descending again. Coming from another column starts with m_firstOrder, whatever
        // direction was in use there.
        const SortOrder reversed{m_firstOrder.key, isDescending() ? Qt::AscendingOrder : Qt::DescendingOrder};
        m_model.setSortOrder(isSorted() ? reversed : m_firstOrder);
    }

    const SortOrder m_firstOrder;
    ScanModel& m_model;
};

class Header : public QWidget {
public:
    explicit Header(ScanModel& model)
        : m_document(new SortButton("Document", {SortOrder::Key::name, Qt::AscendingOrder}, model, this))
        , m_type(new SectionLabel("Type", this))
        , m_coverage(new SortButton("Coverage", {SortOrder::Key::matched, Qt::DescendingOrder}, model, this))
        , m_matches(new SortButton("Matches", {SortOrder::Key::total, Qt::DescendingOrder}, model, this))
    {
        setFixedHeight(m_type->sizeHint().height() + 2 * headerPadding);
        // The chevron changes the size hints, and no layout manages the titles, so they must be
        // placed anew.
        connect(&model, &ScanModel::sortOrderChanged, this, &Header::layOut);
    }

protected:
    void resizeEvent(QResizeEvent*) override { layOut(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(0, height() - 1, width(), 1, Brand::hairline());
    }

private:
    void layOut()
    {
        const auto place = [](QWidget* title, const QRect& cell, Qt::Alignment side) {
            // The fixed direction keeps left as left in every locale. In a cell 100 wide, a
            // right-aligned title of 71 starts 29 in.
            title->setGeometry(
                QStyle::alignedRect(Qt::LeftToRight, side | Qt::AlignVCenter, title->sizeHint(), cell));
        };
        const ColumnGrid grid(rect());
        place(m_document, grid.document, Qt::AlignLeft);
        place(m_type, grid.type, Qt::AlignLeft);
        place(m_coverage, grid.coverage, Qt::AlignLeft);
        place(m_matches, grid.matches, Qt::AlignRight);
        // A reversed direction changes no geometry, so the chevron would not be redrawn without
        // this; it repaints the titles along with the header.
        update();
    }

    QWidget* m_document;
    QWidget* m_type;
    QWidget* m_coverage;
    QWidget* m_matches;
};

} // namespace

ResultsTable::ResultsTable(ScanModel& model, QWidget* parent)
    : QWidget(parent)
{
    setLayout(column(0, {new Header(model), new ResultsList(model)}));
}

} // namespace quorvel
