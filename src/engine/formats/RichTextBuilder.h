#pragma once

#include "engine/RichText.h"

#include <QSet>

#include <functional>

namespace quorvel {

/// Collects what an importer reads. It drops characters that are never seen, keeps sizes and colours legible
/// on white paper, and throws ReadError once the document has grown too large.
class RichTextBuilder {
public:
    enum class Margin { header, footer };

    void append(QStringView text, const TextStyle& style);
    /// For markup in which any stretch of white space is one space, and none at either end of a line.
    void appendCollapsed(QStringView text, const TextStyle& style);
    /// Keeps the words on either side of a picture or the like apart.
    void separateWords();
    /// The list label that will open the paragraph under way; none when empty.
    void setLabel(const QString& label, const TextStyle& style);

    bool paragraphHasText() const { return !m_paragraph.runs.isEmpty(); }
    void endParagraph(const ParagraphStyle& style);
    /// Ends the paragraph unless it is empty.
    void breakParagraph(const ParagraphStyle& style = {});

    /// A paragraph belongs to the cell in which it ends. Tables within a cell are flattened into it.
    void beginTable();
    void endCell(int columnSpan = 1);
    void endRow();
    void endTable();
    /// For formats that only say of each paragraph whether it lies in a table.
    void setInTable(bool inTable);

    /// Adds a whole document, or a part of one, between two paragraphs.
    void appendParagraphs(const RichText& text);
    /// Puts what `read` adds before or after all else, unless it is blank or has been seen in that margin.
    void addToMargin(Margin margin, const std::function<void()>& read);

    RichText finish();

private:
    struct MarginText {
        QList<Paragraph> paragraphs;
        QSet<QByteArray> seen;
    };

    void charge(qint64 bytes);

    RichText m_text;
    Paragraph m_paragraph;
    std::optional<TextRun> m_label;
    bool m_spacePending = false;
    TableCell m_cell;
    int m_tableDepth = 0;
    MarginText m_headers;
    MarginText m_footers;
    qint64 m_bytes = 0;
};

} // namespace quorvel
