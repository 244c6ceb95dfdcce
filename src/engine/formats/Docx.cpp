/*
 * Walks the XML of an Office Open XML package recursively and hands the text it meets to a single
 * RichTextBuilder. The format in force travels down the recursion as an argument, while open
 * fields, waiting asides, the current part and the list counters are members that the whole walk
 * shares. The body comes first, since it collects the ids of the notes it refers to; the notes
 * follow, then headers and footers. Text boxes and the like are set aside while a paragraph is
 * read and follow once it has ended.
 */
#include "engine/formats/Docx.h"

#include "engine/ReadError.h"
#include "engine/formats/DocxStyles.h"
#include "engine/formats/Encodings.h"
#include "engine/formats/OfficePart.h"
#include "engine/formats/RichTextBuilder.h"
#include "platform/WorkProgress.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <set>

namespace quorvel::Docx {
namespace {

using Margin = RichTextBuilder::Margin;

/// Elements are read in microseconds, and a document may hold millions.
constexpr int elementsPerTick = 20'000;

QString mainPartName(const ZipArchive& package)
{
    // The part with the empty name stands for the package itself. If its relationships lead to an
    // entry that the archive lacks, the customary path is tried.
    const QString name = OfficePart(package, {}).targetOfType("officeDocument");
    return package.contains(name) ? name : "word/document.xml";
}

/// Both branches hold the same content. Word's own shapes are understood; for anything else the fallback is.
XmlNode chosenBranch(XmlNode alternatives)
{
    const XmlNode choice = alternatives.child("Choice");
    const XmlNode fallback = alternatives.child("Fallback");
    // A Requires of "wps" selects Choice, while "a14" selects Fallback, or Choice again if there
    // is no Fallback. Reading both would give the text twice.
    return choice["Requires"].value().starts_with("wp") || !fallback ? choice : fallback;
}

/// Removed revisions, and the properties of anything.
bool isUnseen(std::string_view name)
{
    // Inserted text is not listed here, so the result reads as if all revisions had been accepted.
    // The suffix covers pPr, rPr, tblPr and sectPr; whoever needs those fetches them with child().
    return name == "del" || name == "moveFrom" || name.ends_with("Pr");
}

/// Pictures in the line, and the pieces of a formula.
bool standsApart(std::string_view name)
{
    static const std::set<std::string_view> names{"inline", "object", "oMath", "e",    "num",
                                                  "den",    "sub",    "sup",   "fName"};
    return names.contains(name);
}

/// Text boxes, phonetic guides, lettering, diagrams and charts.
bool isAside(std::string_view name)
{
    // Asked only while a paragraph is under way. Elsewhere these elements are read where they
    // stand.
    static const std::set<std::string_view> names{"txbxContent", "txBody", "rt",
                                                  "textpath",    "relIds", "chart"};
    return names.contains(name);
}

// Keeps references to the package and the callback, so both must outlive it. Visited parts, notes
// and list counters build up, so one instance serves one read().
class Reader {
public:
    Reader(const ZipArchive& package, const ImportEmbedded& importEmbedded)
        : m_package(package)
        , m_importEmbedded(importEmbedded)
        , m_main(package, mainPartName(package))
        , m_styles(related("styles"), related("theme"))
        , m_lists(listsOf(XmlTree(related("numbering")).root()))
    {
    }

    RichText read();

private:
    // Goes by the relationships of the main part, whichever part is being read.
    std::optional<QByteArray> related(const QString& type) const
    {
        return m_package.entry(m_main.targetOfType(type));
    }

    void readChildren(XmlNode parent, const WordFormat& format);
    void readElement(XmlNode element, const WordFormat& format);
    // This and readCharacters() return whether they have dealt with the element. On false,
    // readElement() goes on to its other cases.
    bool readStructure(XmlNode element, const WordFormat& format);
    bool readCharacters(XmlNode element, const WordFormat& format);
    void readParagraph(XmlNode paragraph);
    void readAside(XmlNode aside);
    void readFieldMark(XmlNode mark, const WordFormat& format);
    void readPart(const QString& name);
    void readEmbedded(const QString& name);
    void readNotes(const QString& kind, const QSet<int>& ids);
    void readMargins();
    void append(QStringView text, const WordFormat& format);
    bool isFirstVisit(const QString& partName);

    // The order of these members matters: related() supplies the arguments of m_styles and
    // m_lists, and it already uses m_package and m_main.
    const ZipArchive& m_package;
    const ImportEmbedded& m_importEmbedded;
    const OfficePart m_main;
    Styles m_styles;
    WordLists m_lists;
    RichTextBuilder m_builder;
    FieldNesting m_fields;
    // The part whose relationships resolve the ids met in the text. It points to a local variable
    // of readPart() or readNotes() while those run, and a rollback puts it back.
    const OfficePart* m_part = &m_main;
    int m_partDepth = 0;
    // Shared by readPart() and readEmbedded(), so a part that is referred to twice is shown once.
    QSet<QString> m_visitedParts;
    /// What floats beside the paragraph under way, and so must not cut into its words.
    QList<XmlNode>* m_asides = nullptr;
    // Filled by readElement() wherever a reference stands, and used by read() once the body is
    // done.
    QSet<int> m_footnotes;
    QSet<int> m_endnotes;
    WorkProgress::Pace m_pace{elementsPerTick};
};

RichText Reader::read()
{
    const XmlNode document = m_main.tree().root();
    if (!document.child("body"))
        throw ReadError(DocumentText::Failure::unreadable);
    readChildren(document, {});
    // Endnotes come second, so that one referred to only from a footnote is still included.
    readNotes("footnote", m_footnotes);
    readNotes("endnote", m_endnotes);
    readMargins();

    RichText text = m_builder.finish();
    // Damaged XML is accepted as long as some text could be recovered from it. A well-formed
    // document without text is a valid, empty result.
    if (!m_main.tree().isWellFormed() && text.string().trimmed().isEmpty())
        throw ReadError(DocumentText::Failure::unreadable);
    return text;
}

void Reader::readChildren(XmlNode parent, const WordFormat& format)
{
    // Loose text between elements is passed over. Characters are taken by readCharacters() alone,
    // so the white space that indents the XML stays out.
    for (const XmlNode child : parent) {
        if (!child.isText() && !isUnseen(child.name()))
            readElement(child, format);
    }
}

// Elements that match no case, such as hyperlinks, are transparent: their children are read with
// the same format.
void Reader::readElement(XmlNode element, const WordFormat& format)
{
    m_pace.step();
    const std::string_view name = element.name();
    if (name == "r") {
        readChildren(element, m_styles.ofRun(element.child("rPr"), format));
    } else if (name == "fldChar") {
        readFieldMark(element, format);
    } else if (readCharacters(element, format) || readStructure(element, format)) {
        return;
    } else if (m_asides && isAside(name)) {
        // Hidden asides must be dropped here, because readAside() starts from a fresh format and
        // can no longer tell.
        if (!format.hidden)
            *m_asides << element;
    } else if (name == "footnoteReference" || name == "endnoteReference") {
        // The number is left out, since it would cling to the word before it.
        (name == "footnoteReference" ? m_footnotes : m_endnotes) << element["id"].toInt();
    } else if (name == "AlternateContent") {
        readChildren(chosenBranch(element), format);
    } else if (standsApart(name)) {
        // Without a separation, a fraction with 1 in num and 2 in den would read as 12.
        m_builder.separateWords();
        readChildren(element, format);
        m_builder.separateWords();
    } else {
        readChildren(element, format);
    }
}

bool Reader::readStructure(XmlNode element, const WordFormat& format)
{
    const std::string_view name = element.name();
    if (name == "p") {
        readParagraph(element);
    } else if (name == "tbl") {
        // Text may still be waiting, as after a paragraph whose mark was deleted, and must not
        // slip into the first cell.
        m_builder.breakParagraph(format.paragraph);
        m_builder.beginTable();
        readChildren(element, format);
        m_builder.endTable();
    } else if (name == "tr") {
        // A deleted row is marked within its properties instead of being wrapped in del, so
        // isUnseen() cannot catch it. It still counts as dealt with.
        if (!element.child("trPr").child("del")) {
            readChildren(element, format);
            m_builder.endRow();
        }
    } else if (name == "tc") {
        readChildren(element, format);
        // The last paragraph of the cell may have been left open by a deleted mark and must not go
        // on in the next cell.
        m_builder.breakParagraph();
        m_builder.endCell(element.child("tcPr").child("gridSpan")["val"].toInt());
    } else if (name == "altChunk") {
        readEmbedded(m_part->target(element["id"]));
    } else {
        return false;
    }
    return true;
}

bool Reader::readCharacters(XmlNode element, const WordFormat& format)
{
    const std::string_view name = element.name();
    QString text;
    // In the data of a diagram, t holds whole paragraphs. Such an element is left to
    // readElement(), which descends into it.
    if (name == "t" && !element.child("p")) {
        for (const XmlNode characters : element)
            text += characters.string();
        // Only <w:br/> breaks a line.
        text.replace('\n', ' ');
    } else if (name == "tab" || name == "ptab") {
        text = "\t";
    } else if (name == "br" || name == "cr") {
        text = "\n";
    } else if (name == "noBreakHyphen") {
        text = "-";
    } else if (name == "sym") {
        // The code is hexadecimal. Both 00B7 and F0B7 go through the symbol table, while 2022 is
        // taken as plain Unicode. A code that cannot be parsed becomes 0, which symbol() shows as
        // a bullet.
        const char16_t code = element["char"].string().toUShort(nullptr, 16);
        text = code < 0x100 || Encodings::isSymbolCode(code)
            ? Encodings::symbol(code, element["font"].string())
            : QChar(code);
    } else {
        return false;
    }
    // The element is dealt with even if append() drops its text.
    append(text, format);
    return true;
}

void Reader::readParagraph(XmlNode paragraph)
{
    const XmlNode properties = paragraph.child("pPr");
    WordFormat format = m_styles.ofParagraph(properties);
    // m_asides is set here only if this paragraph is nested in another one, whose text so far is
    // then ended first.
    if (m_asides)
        m_builder.breakParagraph(format.paragraph);

    QList<XmlNode> asides;
    {
        const QScopedValueRollback collecting(m_asides, &asides);
        readChildren(paragraph, format);
    }
    // Fields do not carry over into the next paragraph. Otherwise a begin mark without its
    // separate or end could silence the rest of the document.
    m_fields = {};

    // What is left of a paragraph whose mark was deleted runs on into the next one.
    const XmlNode mark = properties.child("rPr");
    // Asides still need the paragraph ended before them, so with asides even a deleted mark ends
    // it, though without a label. A list is asked for its next label only if the mark survives.
    if (mark.child("del") || mark.child("moveFrom")) {
        if (asides.isEmpty())
            return;
    } else if (const QString label = m_lists.nextLabel(format.list, format.listLevel); !label.isEmpty()) {
        // The label takes the look of the paragraph mark, as in Word, and not that of the first
        // run.
        m_builder.setLabel(label, m_styles.ofRun(mark, format).text);
        format.paragraph.listLevel = format.listLevel + 1;
    }
    m_builder.endParagraph(format.paragraph);

    // Asides are read as if no paragraph were under way. Otherwise those of a nested paragraph
    // would add to the list of the outer one.
    const QScopedValueRollback between(m_asides, static_cast<QList<XmlNode>*>(nullptr));
    for (const XmlNode aside : std::as_const(asides))
        readAside(aside);
}

// Takes no formatting from the paragraph that the aside is anchored in. It also reads notes, which
// match none of the special names and go to the last case.
void Reader::readAside(XmlNode aside)
{
    if (aside.name() == "relIds") // a diagram
        readPart(m_part->target(aside["dm"]));
    else if (aside.name() == "chart")
        readPart(m_part->target(aside["id"]));
    else if (aside.name() == "textpath") // lettering along a line, as in a watermark
        append(aside["string"].string(), {});
    else
        readChildren(aside, {});
    // Content without paragraphs of its own, such as lettering, must not run into what follows.
    m_builder.breakParagraph();
}

void Reader::readFieldMark(XmlNode mark, const WordFormat& format)
{
    const std::string_view type = mark["fldCharType"].value();
    if (type == "begin") {
        // A drop-down list has no result: it shows one of its entries.
        const XmlNode list = mark.child("ffData").child("ddList");
        // The entry is appended before begin(), after which it would count as field code. The
        // result counts from 0: with the entries A, B and C, a 1 gives B. value() tolerates an
        // index beyond the list, or no list at all.
        append(list.children("listEntry").value(list.child("result")["val"].toInt())["val"].string(), format);
        m_fields.begin();
    } else if (type == "separate") {
        m_fields.separate();
    } else if (type == "end") {
        m_fields.end();
    }
}

void Reader::readPart(const QString& name)
{
    // A diagram in a header is as deep as documents go.
    constexpr int deepestPart = 2;
    // A header is read at depth 0 and its diagram at depth 1; anything within that is refused. The
    // depth is tested first, so that a refused part is not recorded as visited and can still be
    // read from elsewhere.
    if (m_partDepth == deepestPart || !isFirstVisit(name))
        return;
    const OfficePart part(m_package, name);
    const QScopedValueRollback current(m_part, &part);
    const QScopedValueRollback depth(m_partDepth, m_partDepth + 1);
    readChildren(part.tree().root(), {});
}

void Reader::readEmbedded(const QString& name)
{
    if (!isFirstVisit(name))
        return;
    if (const auto document = m_package.entry(name))
        m_builder.appendParagraphs(m_importEmbedded(*document));
}

// Goes through the part and not the ids, so the notes come in the order in which they are stored,
// and those without a reference, such as separator lines, are left out.
void Reader::readNotes(const QString& kind, const QSet<int>& ids)
{
    if (ids.isEmpty())
        return;
    const OfficePart part(m_package, m_main.targetOfType(kind + 's'));
    const QScopedValueRollback current(m_part, &part);
    for (const XmlNode note : part.tree().root().children(kind.toStdString())) {
        if (ids.contains(note["id"].toInt()))
            readAside(note);
    }
}

void Reader::readMargins()
{
    // Sections keep their properties in a paragraph or at the end of the body, hence the search at
    // every depth.
    const QList<XmlNode> sections = m_main.tree().root().descendants("sectPr");
    // Word keeps the variants for first and even pages after they have been switched off.
    const bool showsFirst
        = std::ranges::any_of(sections, [](XmlNode section) { return isOn(section.child("titlePg")); });
    const bool showsEven = isOn(XmlTree(related("settings")).root().child("evenAndOddHeaders"));
    for (const XmlNode section : sections) {
        for (const XmlNode reference : section) {
            const std::string_view type = reference["type"].value();
            // The switch is judged for the document as a whole: one section with a title page lets
            // the first-page headers of all sections through.
            if ((type == "first" && !showsFirst) || (type == "even" && !showsEven))
                continue;
            const auto read = [&] { readPart(m_main.target(reference["id"])); };
            if (reference.name() == "headerReference")
                m_builder.addToMargin(Margin::header, read);
            else if (reference.name() == "footerReference")
                m_builder.addToMargin(Margin::footer, read);
        }
    }
}

void Reader::append(QStringView text, const WordFormat& format)
{
    // The one place where hidden text and field codes are dropped.
    if (!format.hidden && !m_fields.inCode())
        m_builder.append(text, format.text);
}

bool Reader::isFirstVisit(const QString& partName)
{
    // Asking counts as visiting. The set does not grow when the name is already in it.
    const qsizetype before = m_visitedParts.size();
    m_visitedParts << partName;
    return m_visitedParts.size() > before;
}

} // namespace

RichText read(const ZipArchive& package, const ImportEmbedded& importEmbedded)
{
    return Reader(package, importEmbedded).read();
}

} // namespace quorvel::Docx
