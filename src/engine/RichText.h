#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace quorvel {

struct TextStyle {
    enum class Pitch { proportional, monospaced };

    QString family; ///< empty for the system font of that pitch
    Pitch pitch = Pitch::proportional;
    double pointSize = 11;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color; ///< invalid for the default, black

    bool operator==(const TextStyle&) const = default;
};

/// A line feed in a run starts a new line of the same paragraph.
struct TextRun {
    QString text;
    TextStyle style;
};

/// Lengths are points.
struct ParagraphStyle {
    Qt::Alignment alignment = Qt::AlignLeft;
    double spaceAfter = 0;
    /// 1 and up for an item of a list. Its label and a tab open its text, and hang in the indent.
    int listLevel = 0;
    QList<double> tabStops;
    double defaultTabInterval = 36;
};

/// Where a paragraph stands in a table. A table within a cell is flattened into that cell.
struct TableCell {
    int table = 0; ///< tells one table from the next
    int row = 0;
    int column = 0;

    bool operator==(const TableCell&) const = default;
};

struct Paragraph {
    QList<TextRun> runs;
    ParagraphStyle style;
    std::optional<TableCell> cell;
};

/// A document's text with just enough of its look to lay it out recognisably.
struct RichText {
    QList<Paragraph> paragraphs;

    /// One paragraph in one style.
    static RichText plain(const QString& text, const TextStyle& style);

    /// The text that is counted, as UTF-8: the paragraphs in order, a line feed between neighbours.
    QByteArray string() const;
};

} // namespace quorvel
