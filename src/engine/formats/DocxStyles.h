#pragma once

#include "engine/formats/ListLabels.h"
#include "engine/formats/WordText.h"
#include "engine/formats/XmlTree.h"

#include <map>

namespace quorvel::Docx {

/// Whether a switch such as <w:b/> is present and not turned off.
bool isOn(XmlNode property);

WordLists listsOf(XmlNode numbering);

/// The styles of a document, and its direct formatting on top of them.
class Styles {
public:
    Styles(const std::optional<QByteArray>& styles, const std::optional<QByteArray>& theme);

    WordFormat ofParagraph(XmlNode paragraphProperties);
    WordFormat ofRun(XmlNode runProperties, WordFormat paragraph) const;

private:
    /// The style and those it is based on, the most basic first.
    QList<XmlNode> lineage(std::string_view id) const;
    void applyRun(XmlNode properties, WordFormat& format) const;

    XmlTree m_tree;
    std::map<std::string_view, XmlNode> m_styles;
    std::map<std::string_view, WordFormat> m_paragraphStyles;
    std::string_view m_defaultParagraphStyle;
    WordFormat m_defaults;
    QString m_headingFamily;
    QString m_bodyFamily;
};

} // namespace quorvel::Docx
