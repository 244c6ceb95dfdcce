#pragma once

#include "engine/RichText.h"
#include "engine/formats/ListLabels.h"
#include "engine/formats/XmlTree.h"

#include <map>

namespace quorvel::Odt {

struct Format {
    TextStyle text{.pointSize = 12};
    ParagraphStyle paragraph;
    bool hidden = false;
};

/// The styles of a document. The trees that they come from must outlive them.
class Styles {
public:
    /// Takes in the styles and fonts below the root of content.xml or styles.xml, over those of the same
    /// names.
    void add(XmlNode root);

    Format ofParagraph(std::string_view styleName) const;
    Format ofSpan(std::string_view styleName, Format surrounding) const;
    /// Bullets when there is no such style.
    const ListLevels& ofList(std::string_view styleName) const;

private:
    using Key = std::pair<std::string_view, std::string_view>; ///< family and name

    void applyNamed(Key key, Format& format) const;
    void apply(XmlNode style, Format& format) const;

    std::map<Key, XmlNode> m_styles;
    std::map<std::string_view, XmlNode> m_fonts;
    std::map<std::string_view, ListLevels> m_lists;
    Format m_defaults;
};

} // namespace quorvel::Odt
