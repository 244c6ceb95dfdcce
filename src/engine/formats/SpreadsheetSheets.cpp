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

    QByteArray cellText() const
    {
        if (m_type == "s") {
            bool isNumber = false;
            const qint64 index = value().toLongLong(&isNumber);
            if (isNumber && index >= 0 && index < m_shared.size())
                return m_shared[index];
        }
        if (m_type == "b")
            return value() == "1" ? "TRUE" : "FALSE";
        return value().isEmpty() ? QByteArray() : valueAsCellText();
    }

    void place(const QByteArray& text)
    {
        QList<Cell>& cells = m_row.cells;
        const qsizetype index = std::ranges::lower_bound(cells, m_column, {}, &Cell::column) - cells.begin();
        if (index < cells.size() && cells[index].column == m_column)
            cells.remove(index);
        if (!text.isEmpty())
            cells.insert(index, {m_column, text});
        m_row.columnCount = std::max(m_row.columnCount, m_column + 1);
    }

    /// Records count too: a flood of tiny rows fills the memory as surely as text does.
    void finishRow()
    {
        heldBytes += sizeof(Row) + m_row.columnCount;
        for (const Cell& cell : std::as_const(m_row.cells))
            heldBytes += sizeof(Cell) + cell.text.size();
        checkSize(heldBytes);
        rows << std::exchange(m_row, {});
    }

    const QList<QByteArray>& m_shared;
    Row m_row;
    int m_column = 0;
    std::string m_type;
};

struct SheetPart {
    QString sheetName;
    QString entryName;
};

/// Absent when the workbook lists no sheet.
std::optional<QList<SheetPart>> listedSheets(const ZipArchive& workbook)
{
    QHash<QString, QString> targets;
    const XmlTree relationships(workbook.entry("xl/_rels/workbook.xml.rels"));
    for (const XmlNode relationship : relationships.root().descendants("Relationship")) {
        if (relationship["Id"] && relationship["Target"]) {
            const QString target = relationship["Target"].string();
            targets[relationship["Id"].string()] = target.startsWith('/') ? target.mid(1) : "xl/" + target;
        }
    }

    QList<SheetPart> parts;
    const XmlTree list(workbook.entry("xl/workbook.xml"));
    for (const XmlNode sheet : list.root().descendants("sheet")) {
        if (sheet["name"] && sheet["id"])
            parts << SheetPart{sheet["name"].string(), targets.value(sheet["id"].string())};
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
