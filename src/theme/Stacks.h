#pragma once

#include <QBoxLayout>

#include <variant>

namespace quorvel {

// Box layouts without margins, written as lists so that the code has the shape of the view.

using StackItem = std::variant<QWidget*, QLayout*, QSpacerItem*>;

QBoxLayout* row(int spacing, std::initializer_list<StackItem> items);
QBoxLayout* column(int spacing, std::initializer_list<StackItem> items);

/// Takes the room that the others leave.
QSpacerItem* flexibleSpace(Qt::Orientation orientation = Qt::Horizontal);
/// Extra room between two items of a row.
QSpacerItem* fixedSpace(int width);

/// The widget in the middle of a row, as wide as it may be. Unlike an aligned one, it can still wrap.
QLayout* centered(QWidget* widget);

/// A widget around the layout, to show and hide its items together.
QWidget* grouped(QLayout* layout);

} // namespace quorvel
