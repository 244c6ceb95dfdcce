#pragma once

#include "engine/RichText.h"

#include <span>

namespace quorvel {

/// The paragraphs of one table, sorted into rows and cells and fitted to a width. Lengths are the units of
/// typesetting.
struct Table {
    struct Cell {
        std::span<const Paragraph> paragraphs;
        double left = 0;
        double width = 0;
    };
    using Row = QList<Cell>;

    /// Between a cell's rules and its text, at full scale, in points.
    static constexpr double padding = 4;

    QList<Row> rows;
    double scale = 1; ///< below 1 when the type has to shrink for the columns to fit

    /// Every paragraph has a cell. Absent when there are too many columns to read.
    static std::optional<Table> fitted(std::span<const Paragraph> paragraphs, double width);
};

} // namespace quorvel
