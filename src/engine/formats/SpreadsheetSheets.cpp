#include "engine/formats/Spreadsheet.h"

#include "engine/ReadError.h"
#include "engine/formats/XmlTree.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <map>

namespace quorvel::Spreadsheet {
namespace {

constexpr int lastColumn = 16383;

void checkSize(qint64 bytes)
{
    if (bytes > DocumentText::maxTextBytes)
        throw ReadError(DocumentText::Failure::tooLarge);
}

/// Characters that XML cannot carry are stored like "_x000D_", which would cling to the word before.
QByteArray unescaped(const QByteArray& stored)
{
    constexpr int escapeLength = 7;
    QByteArray text;
    qsizetype copied = 0;
    for (qsizetype at = 0; (at = stored.indexOf("_x00", at)) >= 0 && at + escapeLength <= stored.size();) {
        const char* const last = stored.data() + at + escapeLength - 1;
        uchar code = 0;
        if (std::from_chars(last - 2, last, code, 16).ptr == last && *last == '_'
            && (code < ' ' || code == '_')) {
            text.append(stored.data() + copied, at - copied)
                .append(code == '_' || code == '\r' ? char(code) : ' ');
            at = copied = at + escapeLength;
        } else {
            ++at;
        }
    }
    return copied == 0 ? stored : text + stored.sliced(copied);
}

/// Collects the value of one shared string or of one cell.
class ValueCollector : public XmlHandler {
public:
    void characters(std::string_view text) override
    {
        if (!m_reading)
            return;
        m_value.append(QByteArrayView(text));
        checkSize(m_value.size());
    }

protected:
    void enter(std::string_view name)
    {
        if (name == "v" || name == "t")
            m_reading = !m_inPhonetic;
        else if (name == "rPh")
            m_inPhonetic = true;
        else if (name == "si" || name == "c" || name == "is")
            m_value.resize(0);
    }

    void leave(std::string_view name)
    {
        if (name == "v" || name == "t")
            m_reading = false;
        else if (name == "rPh")
            m_inPhonetic = false;
    }

    const QByteArray& value() const { return m_value; }

    QByteArray valueAsCellText() const
    {
        // A copy of the exact size, while the buffer stays for the next value.
        return unescaped({m_value.data(), m_value.size()}).replace('\t', ' ').replace('\n', ' ');
    }

private:
    QByteArray m_value;
    bool m_reading = false;
    bool m_inPhonetic = false;
};

class SharedStrings final : public ValueCollector {
public:
    void startElement(std::string_view name, Attributes) override { enter(localName(name)); }

    void endElement(std::string_view name) override
    {
        leave(localName(name));
        if (localName(name) != "si")
            return;
        strings << valueAsCellText();
        checkSize(m_textBytes += strings.last().size());
    }

    QList<QByteArray> strings;

private:
    qint64 m_textBytes = 0;
};

class SheetCells final : public ValueCollector {
public:
    explicit SheetCells(const QList<QByteArray>& shared)
        : m_shared(shared)
    {
    }

    void startElement(std::string_view qualifiedName, Attributes attributes) override
    {
        const std::string_view name = localName(qualifiedName);
        enter(name);
        if (name == "row") {
            m_row = {};
            m_inOrder = true;
        } else if (name == "c") {
            m_type = attributes.value("t").value_or("");
            const auto reference = attributes.value("r");
            m_column = std::min(reference ? columnIndex(*reference) : m_row.columnCount, lastColumn);
        }
    }

    void endElement(std::string_view qualifiedName) override
    {
        const std::string_view name = localName(qualifiedName);
        leave(name);
        if (name == "c")
            place(cellText());
        else if (name == "row" && !m_row.cells.isEmpty())
            finishRow();
    }

    QList<Row> rows;
    qint64 heldBytes = 0;

private:
    static int columnIndex(std::string_view reference)
    {
        int count = 0;
        for (const char letter : reference) {
            if (letter < 'A' || letter > 'Z' || count > lastColumn)
                break;
            count = count * 26 + (letter - 'A' + 1);
        }
        return std::max(count - 1, 0);
    }

    /// A sign and digits only, since toLongLong would pass over white space too.
    static bool isSignedInteger(QByteArrayView text)
    {
        if (text.startsWith('+') || text.startsWith('-'))
            text = text.sliced(1);
        return !text.isEmpty()
            && std::ranges::all_of(text, [](char digit) { return digit >= '0' && digit <= '9'; });
    }

    QByteArray cellText() const
    {
        if (m_type == "s") {
            bool isNumber = isSignedInteger(value());
            const qint64 index = isNumber ? value().toLongLong(&isNumber) : -1;
            if (isNumber && index >= 0 && index < m_shared.size())
                return m_shared[index];
        }
        if (m_type == "b")
            return value() == "1" ? "TRUE" : "FALSE";
        return value().isEmpty() ? QByteArray() : valueAsCellText();
    }

    /// Cells come in any order and may name a column again, and the last one placed in a column wins. They
    /// are put in order once the row is read, or when they would otherwise pile up.
    void place(const QByteArray& text)
    {
        QList<Cell>& cells = m_row.cells;
        const bool isAfterAll = cells.isEmpty() || cells.last().column < m_column;
        m_row.columnCount = std::max(m_row.columnCount, m_column + 1);
        // An empty cell matters only where it replaces an earlier one.
        if (text.isEmpty() && m_inOrder && isAfterAll)
            return;
        m_inOrder = m_inOrder && isAfterAll;
        cells.append({m_column, text});
        if (cells.size() > 2 * (lastColumn + 1))
            putInOrder();
    }

    void putInOrder()
    {
        QList<Cell>& cells = m_row.cells;
        if (std::exchange(m_inOrder, true))
            return;
        std::ranges::stable_sort(cells, {}, &Cell::column);
        qsizetype kept = 0;
        for (qsizetype index = 0; index < cells.size(); ++index) {
            const bool isReplaced
                = index + 1 < cells.size() && cells[index + 1].column == cells[index].column;
            if (isReplaced || cells[index].text.isEmpty())
                continue;
            if (kept != index)
                cells[kept] = std::move(cells[index]);
            ++kept;
        }
        cells.resize(kept);
    }

    /// Records count too: a flood of tiny rows fills the memory as surely as text does.
    void finishRow()
    {
        putInOrder();
        if (m_row.cells.isEmpty()) {
            m_row = {};
            return;
        }
        heldBytes += sizeof(Row) + m_row.columnCount;
        for (const Cell& cell : std::as_const(m_row.cells))
            heldBytes += sizeof(Cell) + cell.text.size();
        checkSize(heldBytes);
        rows << std::exchange(m_row, {});
    }

    const QList<QByteArray>& m_shared;
    Row m_row;
    bool m_inOrder = true; ///< whether the row's cells stand in the order of their columns, each named once
    int m_column = 0;
    std::string m_type;
};

struct SheetPart {
    QString sheetName;
    QString entryName;
};

/// These parts name their attributes without a prefix, so one that has one is another's.
XmlNode attributeAsWritten(XmlNode element, std::string_view name)
{
    for (const XmlNode attribute : element.attributes()) {
        if (attribute.qualifiedName() == name)
            return attribute;
    }
    return {};
}

/// Usually "r:id", but the relationships' namespace may have been given another prefix.
XmlNode relationshipId(XmlNode sheet)
{
    if (const XmlNode id = attributeAsWritten(sheet, "r:id"))
        return id;
    for (const XmlNode attribute : sheet.attributes()) {
        if (attribute.qualifiedName().ends_with(":id"))
            return attribute;
    }
    return {};
}

/// Absent when the workbook lists no sheet.
std::optional<QList<SheetPart>> listedSheets(const ZipArchive& workbook)
{
    QHash<QString, QString> targets;
    const XmlTree relationships(workbook.entry("xl/_rels/workbook.xml.rels"));
    for (const XmlNode relationship : relationships.root().descendants("Relationship")) {
        const XmlNode id = attributeAsWritten(relationship, "Id");
        if (const XmlNode target = attributeAsWritten(relationship, "Target"); id && target) {
            const QString path = target.string();
            targets[id.string()] = path.startsWith('/') ? path.mid(1) : "xl/" + path;
        }
    }

    QList<SheetPart> parts;
    const XmlTree list(workbook.entry("xl/workbook.xml"));
    for (const XmlNode sheet : list.root().descendants("sheet")) {
        const XmlNode name = attributeAsWritten(sheet, "name");
        if (const XmlNode id = relationshipId(sheet); name && id)
            parts << SheetPart{name.string(), targets.value(id.string())};
    }
    return parts.isEmpty() ? std::nullopt : std::optional(parts);
}

QList<SheetPart> sheetParts(const ZipArchive& workbook)
{
    if (auto listed = listedSheets(workbook))
        return *listed;
    QList<SheetPart> parts;
    for (const QString& name : workbook.names()) {
        if (name.startsWith("xl/worksheets/") && name.endsWith(".xml"))
            parts << SheetPart{name.section('/', -1).remove(".xml"), name};
    }
    return parts;
}

} // namespace

QList<Sheet> sheets(const ZipArchive& workbook)
{
    SharedStrings shared;
    parseXml(workbook.entry("xl/sharedStrings.xml").value_or(""), shared);

    // A list may name one part any number of times, which must cost neither time nor memory.
    std::map<QString, SheetCells> parsed;
    QList<Sheet> all;
    qint64 heldBytes = 0;
    for (const auto& [sheetName, entryName] : sheetParts(workbook)) {
        const auto [position, isNew] = parsed.try_emplace(entryName, shared.strings);
        SheetCells& cells = position->second;
        if (isNew)
            parseXml(workbook.entry(entryName).value_or(""), cells);
        if (cells.rows.isEmpty())
            continue;
        checkSize(heldBytes += sheetName.size() + cells.heldBytes);
        all << Sheet{sheetName, cells.rows};
    }
    return all;
}

} // namespace quorvel::Spreadsheet
