/*
 * Builds nested box layouts from lists of items. row() and column() differ only in the direction
 * they pass to stack(), which adds the items in list order. The results have no parent yet: an
 * enclosing layout or grouped() takes them over.
 */
#include "theme/Stacks.h"

#include <QWidget>

namespace quorvel {

namespace {

QBoxLayout* stack(QBoxLayout::Direction direction, int spacing, std::initializer_list<StackItem> items)
{
    auto* layout = new QBoxLayout(direction);
    layout->setContentsMargins({});
    layout->setSpacing(spacing);
    for (const StackItem& item : items) {
        if (const auto* widget = std::get_if<QWidget*>(&item))
            layout->addWidget(*widget);
        else if (const auto* inner = std::get_if<QLayout*>(&item))
            layout->addLayout(*inner);
        else
            layout->addSpacerItem(std::get<QSpacerItem*>(item));
    }
    return layout;
}

} // namespace

QBoxLayout* row(int spacing, std::initializer_list<StackItem> items)
{
    return stack(QBoxLayout::LeftToRight, spacing, items);
}

QBoxLayout* column(int spacing, std::initializer_list<StackItem> items)
{
    return stack(QBoxLayout::TopToBottom, spacing, items);
}

QSpacerItem* flexibleSpace(Qt::Orientation orientation)
{
    // Expands along the given axis only, so it adds no height to a row and no width to a column.
    return orientation == Qt::Horizontal
        ? new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum)
        : new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

QSpacerItem* fixedSpace(int width)
{
    return new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

QLayout* centered(QWidget* widget)
{
    QBoxLayout* layout = row(0, {flexibleSpace(), widget, flexibleSpace()});
    // The stretch gives the widget the room before the spacers, which share what is left once it
    // reaches its maximum width. The widget must already be in the layout to be found.
    layout->setStretchFactor(widget, 1);
    return layout;
}

QWidget* grouped(QLayout* layout)
{
    auto* widget = new QWidget;
    widget->setLayout(layout);
    return widget;
}

} // namespace quorvel
