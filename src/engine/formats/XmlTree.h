#pragma once

#include "engine/formats/XmlParser.h"

#include <QList>
#include <QString>

#include <string>
#include <vector>

namespace quorvel {

class XmlTree;

/// An element, a text or an attribute of a living XmlTree. Names are looked up without their prefixes.
/// What is missing is a null node, which has no name, no value and no children.
class XmlNode {
public:
    class Iterator;

    XmlNode() = default;

    explicit operator bool() const { return m_tree; }
    bool isText() const;
    std::string_view name() const;
    std::string_view prefix() const;
    /// The name as written, prefix and all.
    std::string_view qualifiedName() const;

    /// The characters of a text or of an attribute.
    std::string_view value() const;
    QString string() const;
    int toInt(int fallback = 0) const;

    /// The attribute of that name.
    XmlNode operator[](std::string_view name) const;
    QList<XmlNode> attributes() const;
    XmlNode child(std::string_view name) const;
    QList<XmlNode> children(std::string_view name) const;
    QList<XmlNode> descendants(std::string_view name) const;

    /// The elements and texts directly within.
    Iterator begin() const;
    Iterator end() const;

    bool operator==(const XmlNode&) const = default;

private:
    friend class XmlTree;
    XmlNode(const XmlTree* tree, quint32 index);

    const XmlTree* m_tree = nullptr;
    quint32 m_index = 0;
};

class XmlNode::Iterator {
public:
    XmlNode operator*() const { return node; }
    Iterator& operator++();
    bool operator==(const Iterator&) const = default;

    XmlNode node;
};

/// A parsed document, or as much of it as precedes its first fault. It is shallow enough to be walked by
/// recursion: deeper nesting throws ReadError.
class XmlTree : private XmlHandler {
public:
    /// Throws ReadError when the trees that are alive on this thread would hold too much.
    explicit XmlTree(const std::optional<QByteArray>& xml);
    ~XmlTree() override;
    Q_DISABLE_COPY_MOVE(XmlTree)

    XmlNode root() const;
    bool isWellFormed() const { return m_wellFormed; }

private:
    friend class XmlNode;

    enum class Kind : quint8 { element, attribute, text };

    /// Stored in document order, an element's attributes first. Its name and its value adjoin in m_strings.
    struct Record {
        Kind kind;
        quint32 nameStart;
        quint32 localNameStart;
        quint32 valueStart;
        quint32 valueEnd;
        quint32 next; ///< the first record that does not lie within this one
    };

    void startElement(std::string_view name, Attributes attributes) override;
    void endElement(std::string_view name) override;
    void characters(std::string_view text) override;
    void add(Kind kind, std::string_view name, std::string_view value);
    std::string_view stretch(quint32 start, quint32 end) const
    {
        return {m_strings.data() + start, end - start};
    }

    std::vector<Record> m_records;
    std::string m_strings;
    std::vector<quint32> m_open;
    qint64 m_held = 0; ///< of the strings and records, in bytes
    bool m_wellFormed = false;
};

} // namespace quorvel
