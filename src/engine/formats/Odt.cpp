/*
 * Turns the content and style trees of an OpenDocument text into RichText. The reader walks blocks
 * recursively, resolves the style names of paragraphs and spans to a Format, and feeds the text to
 * a builder that sorts it into paragraphs and table cells. What would interrupt a line is put off:
 * frames and shapes until their paragraph has ended, notes until the body has been read, headers
 * and footers until after the notes. The list state is shared by the methods, because a label is
 * made by the paragraph that opens an item, not by the list.
 */
#include "engine/formats/Odt.h"

#include "engine/ReadError.h"
#include "engine/formats/OdtStyles.h"
#include "engine/formats/RichTextBuilder.h"
#include "platform/WorkProgress.h"

#include <QScopedValueRollback>

#include <set>

namespace quorvel::Odt {
namespace {

using Margin = RichTextBuilder::Margin;

constexpr int longestSpaceRun = 1000;
/// Elements are read in microseconds, and a document may hold millions.
constexpr int elementsPerTick = 20'000;

/// Removed revisions, comments, scripts, and whatever is switched off.
bool isUnseen(XmlNode element)
{
    static const std::set<std::string_view> names{"tracked-changes", "annotation", "script", "number",
                                                  "hidden-paragraph"};
    const std::string_view display = element["display"].value();
    return names.contains(element.name()) || display == "none" || display == "false"
        || element["is-hidden"].value() == "true";
}

/// What stands in a paragraph without being part of its line: frames, shapes and phonetic guides.
bool isAside(XmlNode element)
{
    const std::string_view name = element.name();
    return element.prefix() == "draw:" || element["anchor-type"] || name == "ruby-text" || name == "p";
}

class Reader {
public:
    explicit Reader(const ZipArchive& package)
        : m_content(package.entry("content.xml"))
        , m_common(package.entry("styles.xml"))
    {
    }

    RichText read();

private:
    /// The list that the paragraphs under way belong to.
    struct List {
        std::string_view styleName;
        int level = -1;
        bool labelDue = false;
    };

    void readBlocks(XmlNode parent);
    void readBlock(XmlNode element);
    void readList(XmlNode list);
    void readParagraph(XmlNode paragraph);
    void readInline(XmlNode parent, const Format& format, QList<XmlNode>& asides);
    void readMargins();

    // The trees are declared before the styles, counters and notes that point into them, so they
    // are destroyed after them.
    const XmlTree m_content;
    const XmlTree m_common;
    Styles m_styles;
    RichTextBuilder m_builder;
    List m_list;
    std::map<std::string_view, ListCounter> m_counters;
    QList<XmlNode> m_notes;
    WorkProgress::Pace m_pace{elementsPerTick};
};

RichText Reader::read()
{
    const XmlNode body = m_content.root().child("body");
    if (!body)
        throw ReadError(DocumentText::Failure::unreadable);
    m_styles.add(m_common.root());
    // Added second, so that a style in content.xml replaces one of the same name from styles.xml
    // while the body and notes are read.
    m_styles.add(m_content.root());
    readBlocks(body);
    // Checked anew each time, since reading a note can queue another one.
    while (!m_notes.isEmpty())
        readBlocks(m_notes.takeFirst());
    readMargins();

    RichText text = m_builder.finish();
    // A damaged tree is accepted as long as some text came out of it.
    if (!m_content.isWellFormed() && text.string().trimmed().isEmpty())
        throw ReadError(DocumentText::Failure::unreadable);
    return text;
}

void Reader::readBlocks(XmlNode parent)
{
    for (const XmlNode child : parent) {
        if (!child.isText() && !isUnseen(child))
            readBlock(child);
    }
}

void Reader::readBlock(XmlNode element)
{
    m_pace.step();
    const std::string_view name = element.name();
    if (name == "p" || name == "h" || name == "ruby-text") {
        readParagraph(element);
    } else if (name == "list") {
        readList(element);
    } else if (name == "table") {
        m_builder.beginTable();
        readBlocks(element);
        m_builder.endTable();
    } else if (name == "table-row") {
        readBlocks(element);
        m_builder.endRow();
    } else if (name == "table-cell" || name == "covered-table-cell") {
        // A covered cell lies under a neighbour's span. Its content is skipped, but it still moves
        // the column on, so that later cells keep their places.
        if (name == "table-cell")
            readBlocks(element);
        // A repeated cell is read once and then counted in full: with a repeat of 3 in column 0,
        // the next cell stands in column 3. The builder takes values below 1 as 1.
        m_builder.endCell(element["number-columns-repeated"].toInt());
    } else {
        readBlocks(element);
    }
}

void Reader::readList(XmlNode list)
{
    // Restores the enclosing list on return, including a label that is still due there.
    const QScopedValueRollback outer(m_list);
    // Only the outermost list sets the style. Nested lists stay with it and differ in level, which
    // starts at -1 and is 0 in the outermost list.
    if (list["style-name"] && m_list.level < 0)
        m_list.styleName = list["style-name"].value();
    m_list.level = std::min(m_list.level + 1, listLevelCount - 1);

    // The counter belongs to the style rather than to the list element, so a later list can go on
    // where this one stopped. The reference stays valid while nested lists add counters, since a
    // std::map does not move its elements.
    ListCounter& counter = m_counters[m_list.styleName];
    if (m_list.level == 0 && list["continue-numbering"].value() != "true" && !list["continue-list"])
        counter = {};
    for (const XmlNode item : list) {
        if (item["start-value"])
            counter.restart(m_list.level, item["start-value"].toInt());
        // Other children, such as a list header, get no label.
        m_list.labelDue = item.name() == "list-item";
        readBlocks(item);
    }
}

void Reader::readParagraph(XmlNode paragraph)
{
    Format format = m_styles.ofParagraph(paragraph["style-name"].value());
    // Taking the flag leaves the label to the first paragraph of an item; those after it have
    // none.
    if (std::exchange(m_list.labelDue, false)) {
        const QString label
            = m_counters[m_list.styleName].next(m_styles.ofList(m_list.styleName), m_list.level);
        m_builder.setLabel(label, format.text);
        format.paragraph.listLevel = m_list.level + 1;
    }
    QList<XmlNode> asides;
    readInline(paragraph, format, asides);
    m_builder.endParagraph(format.paragraph);

    // Frames and shapes follow their paragraph, so that they do not cut into its words.
    const QScopedValueRollback outer(m_list, List());
    // They are read with an empty list state, so a frame inside a list item neither takes a label
    // nor counts as nested in that list.
    for (const XmlNode aside : std::as_const(asides))
        readBlock(aside);
}

void Reader::readInline(XmlNode parent, const Format& format, QList<XmlNode>& asides)
{
    for (const XmlNode child : parent) {
        m_pace.step();
        const std::string_view name = child.name();
        // Spans come before the test for hidden text, because a span's own style can make text
        // visible again within a hidden paragraph.
        if (name == "span" || name == "a") {
            readInline(child, m_styles.ofSpan(child["style-name"].value(), format), asides);
        } else if (format.hidden || isUnseen(child)) {
            continue;
        } else if (child.isText()) {
            m_builder.appendCollapsed(child.string(), format.text);
        } else if (name == "s") {
            // A missing or zero count means one space, and the upper bound keeps a single element
            // from asking for a huge string.
            m_builder.append(QString(qBound(1, child["c"].toInt(), longestSpaceRun), ' '), format.text);
        } else if (name == "tab" || name == "line-break") {
            m_builder.append(name == "tab" ? u"\t" : u"\n", format.text);
        } else if (name == "note") {
            // The number is left out, since it would cling to the word before it.
            m_notes << child.child("note-body");
        } else if (isAside(child)) {
            asides << child;
            // A frame set as a character stands between words, which would run together once it
            // has moved behind the paragraph.
            if (child["anchor-type"].value() == "as-char")
                m_builder.separateWords();
        } else {
            readInline(child, format, asides);
        }
    }
}

void Reader::readMargins()
{
    // The automatic styles of the two files may share names.
    m_styles.add(m_common.root());
    // Master pages often repeat the same header or footer; the builder keeps a text once per
    // margin.
    for (const XmlNode page : m_common.root().child("master-styles").children("master-page")) {
        for (const XmlNode part : page) {
            if (isUnseen(part))
                continue;
            if (part.name().starts_with("header"))
                m_builder.addToMargin(Margin::header, [&] { readBlocks(part); });
            else if (part.name().starts_with("footer"))
                m_builder.addToMargin(Margin::footer, [&] { readBlocks(part); });
        }
    }
}

} // namespace

RichText read(const ZipArchive& package)
{
    return Reader(package).read();
}

} // namespace quorvel::Odt
