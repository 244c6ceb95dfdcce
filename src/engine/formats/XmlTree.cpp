/*
 * Turns the parser's events into one flat vector of records and one string buffer, and lets
 * XmlNode walk them. A node is a tree pointer with a record index, so it is cheap to copy but must
 * not outlive its tree. Records stand in document order, and `next` leads past whatever lies
 * within a record, so siblings are reached without child pointers. While parsing, m_open holds the
 * indexes of unclosed elements, whose `next` is settled when they close or, after a fault, at the
 * end of the constructor.
 */
#include "engine/formats/XmlTree.h"

#include "engine/ReadError.h"

#include <charconv>

namespace quorvel {
namespace {

constexpr size_t deepestNesting = 1000;

/// A document is read on one thread, so the trees alive on a thread are the parts of one document, and they
/// are held to the limit together: a small package may unpack into many large parts.
thread_local qint64 heldOnThisThread = 0;

} // namespace

XmlTree::XmlTree(const std::optional<QByteArray>& xml)
{
    try {
        m_wellFormed = xml && parseXml(*xml, *this);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the bytes are given back
        // here. Otherwise they would count against later documents on this thread.
        heldOnThisThread -= m_held;
        throw;
    }
    // After a fault some elements never saw their end. Their `next` still points just behind
    // themselves, which would hide the content read so far, so they are closed at the last record.
    for (const quint32 unclosed : m_open)
        m_records[unclosed].next = m_records.size();
}

XmlTree::~XmlTree()
{
    heldOnThisThread -= m_held;
}

XmlNode XmlTree::root() const
{
    return m_records.empty() ? XmlNode() : XmlNode(this, 0);
}

void XmlTree::startElement(std::string_view name, Attributes attributes)
{
    // Checked before the push: 1000 elements may be open at once, and the 1001st throws.
    if (m_open.size() == deepestNesting)
        throw ReadError(DocumentText::Failure::unreadable);
    // This is the index that add() is about to give the element, so it must be noted before its
    // attributes follow.
    m_open.push_back(m_records.size());
    add(Kind::element, name, {});
    for (const char** pair = attributes.namesAndValues; *pair; pair += 2)
        add(Kind::attribute, pair[0], pair[1]);
}

void XmlTree::endElement(std::string_view)
{
    m_records[m_open.back()].next = m_records.size();
    m_open.pop_back();
}

void XmlTree::characters(std::string_view text)
{
    add(Kind::text, {}, text);
}

void XmlTree::add(Kind kind, std::string_view name, std::string_view value)
{
    const qint64 added = sizeof(Record) + name.size() + value.size();
    // Raised before the check below, so that the constructor's handler also gives back the
    // addition that went over the limit.
    m_held += added;
    if ((heldOnThisThread += added) > DocumentText::maxTextBytes)
        throw ReadError(DocumentText::Failure::tooLarge);
    // For the name "w:p" with the value "x", appended at 10, nameStart is 10, localNameStart 12,
    // valueStart 13 and valueEnd 14. One buffer thus serves the prefix, both forms of the name and
    // the value.
    const quint32 nameStart = m_strings.size();
    const quint32 valueStart = m_strings.append(name).size();
    const quint32 valueEnd = m_strings.append(value).size();
    const quint32 localNameStart = valueStart - localName(name).size();
    m_records.push_back(
        {kind, nameStart, localNameStart, valueStart, valueEnd, quint32(m_records.size() + 1)});
}

XmlNode::XmlNode(const XmlTree* tree, quint32 index)
    : m_tree(tree)
    , m_index(index)
{
}

bool XmlNode::isText() const
{
    return m_tree && m_tree->m_records[m_index].kind == XmlTree::Kind::text;
}

std::string_view XmlNode::name() const
{
    if (!m_tree)
        return {};
    const XmlTree::Record& record = m_tree->m_records[m_index];
    return m_tree->stretch(record.localNameStart, record.valueStart);
}

std::string_view XmlNode::prefix() const
{
    if (!m_tree)
        return {};
    const XmlTree::Record& record = m_tree->m_records[m_index];
    // The stretch ends where the local name starts, so a prefix keeps its colon: "w:" for "w:p".
    return m_tree->stretch(record.nameStart, record.localNameStart);
}

std::string_view XmlNode::qualifiedName() const
{
    if (!m_tree)
        return {};
    const XmlTree::Record& record = m_tree->m_records[m_index];
    return m_tree->stretch(record.nameStart, record.valueStart);
}

std::string_view XmlNode::value() const
{
    if (!m_tree)
        return {};
    const XmlTree::Record& record = m_tree->m_records[m_index];
    return m_tree->stretch(record.valueStart, record.valueEnd);
}

QString XmlNode::string() const
{
    return QString::fromUtf8(QByteArrayView(value()));
}

int XmlNode::toInt(int fallback) const
{
    const std::string_view digits = value();
    int number = fallback;
    // On failure from_chars leaves `number` alone, so an empty, non-numeric or overflowing value
    // gives the fallback, as does a leading space or plus sign. Trailing characters are ignored:
    // "12pt" gives 12.
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

XmlNode XmlNode::operator[](std::string_view name) const
{
    // The attributes are the records between the element and its first content. For a null node
    // begin() has index 0, so the loop does not run and m_tree is not touched.
    const quint32 contentStart = begin().node.m_index;
    for (quint32 index = m_index + 1; index < contentStart; ++index) {
        if (const XmlNode attribute(m_tree, index); attribute.name() == name)
            return attribute;
    }
    return {};
}

QList<XmlNode> XmlNode::attributes() const
{
    QList<XmlNode> all;
    const quint32 contentStart = begin().node.m_index;
    for (quint32 index = m_index + 1; index < contentStart; ++index)
        all.append({m_tree, index});
    return all;
}

XmlNode XmlNode::child(std::string_view name) const
{
    for (const XmlNode node : *this) {
        if (node.name() == name)
            return node;
    }
    return {};
}

QList<XmlNode> XmlNode::children(std::string_view name) const
{
    QList<XmlNode> found;
    for (const XmlNode node : *this) {
        if (node.name() == name)
            found << node;
    }
    return found;
}

QList<XmlNode> XmlNode::descendants(std::string_view name) const
{
    QList<XmlNode> found;
    const quint32 next = end().node.m_index;
    for (quint32 index = m_index + 1; index < next; ++index) {
        const XmlNode node(m_tree, index);
        // Attributes within the subtree have names too, so the kind must be checked as well.
        if (m_tree->m_records[index].kind == XmlTree::Kind::element && node.name() == name)
            found << node;
    }
    return found;
}

XmlNode::Iterator XmlNode::begin() const
{
    if (!m_tree)
        return {};
    const auto& records = m_tree->m_records;
    quint32 index = m_index + 1;
    // A text or an attribute has `next` directly behind itself, so this stops at once and begin()
    // equals end().
    while (index < records[m_index].next && records[index].kind == XmlTree::Kind::attribute)
        ++index;
    return {{m_tree, index}};
}

XmlNode::Iterator XmlNode::end() const
{
    // The end is the node's own `next`, which is also where stepping on from its last child
    // arrives. For the root it lies one past the last record and must not be dereferenced.
    return m_tree ? ++Iterator{*this} : Iterator{};
}

XmlNode::Iterator& XmlNode::Iterator::operator++()
{
    node.m_index = node.m_tree->m_records[node.m_index].next;
    return *this;
}

} // namespace quorvel
