/*
 * Works out the format of paragraphs and runs in layers: the document's defaults, then a chain of
 * styles, then direct properties, each overwriting only what it mentions. The result of
 * ofParagraph() is meant to be passed to ofRun() for the runs within. Styles are held as nodes and
 * string views into m_tree, so they are valid only as long as that tree. Apart from this,
 * listsOf() resolves the numbering part into one set of levels for each list that paragraphs can
 * name.
 */
#include "engine/formats/DocxStyles.h"

namespace quorvel::Docx {
namespace {

/// Styles that are based on each other in a circle end here.
constexpr int longestLineage = 16;

bool isTrue(XmlNode attribute)
{
    // A missing value counts as true, as in <w:b/>. Callers must therefore check first that the
    // switch itself is there.
    return attribute.value() != "0" && attribute.value() != "false" && attribute.value() != "off";
}

Qt::Alignment alignmentNamed(std::string_view name)
{
    if (name == "center")
        return Qt::AlignHCenter;
    if (name == "right" || name == "end")
        return Qt::AlignRight;
    // All other names, "start" and unknown ones included, mean left.
    return name == "both" || name == "distribute" ? Qt::AlignJustify : Qt::AlignLeft;
}

void applyParagraph(XmlNode properties, WordFormat& format)
{
    for (const XmlNode property : properties) {
        if (property.name() == "jc") {
            format.paragraph.alignment = alignmentNamed(property["val"].value());
        } else if (property.name() == "spacing" && property["after"]) {
            // Given in twentieths of a point, so 160 makes 8 points. Spacing without "after" keeps
            // the inherited value.
            format.paragraph.spaceAfter = property["after"].toInt() / twipsPerPoint;
        } else if (property.name() == "numPr") {
            // Either of the two may be missing, and then keeps what the styles have set. A style
            // can thus choose the list and the paragraph only the level.
            format.list = property.child("numId")["val"].toInt(format.list);
            format.listLevel = property.child("ilvl")["val"].toInt(format.listLevel);
        }
    }
}

ListLevel listLevel(XmlNode level)
{
    using enum NumberFormat;
    static const QHash<QString, NumberFormat> formats{{"none", none},
                                                      {"bullet", bullet},
                                                      {"ordinal", ordinal},
                                                      {"lowerLetter", lowerLetter},
                                                      {"upperLetter", upperLetter},
                                                      {"lowerRoman", lowerRoman},
                                                      {"upperRoman", upperRoman}};
    QString pattern = level.child("lvlText")["val"].string();
    // Each placeholder becomes a single character whose code is the index of its level: "%1.%2)"
    // turns into U+0000, a dot, U+0001 and a bracket.
    for (int index = 0; index < listLevelCount; ++index)
        pattern.replace('%' + QString::number(index + 1), QChar(index));
    // A number format that is missing or not in the table is taken for decimal.
    return {formats.value(level.child("numFmt")["val"].string(), decimal), pattern,
            level.child("start")["val"].toInt()};
}

int levelIndex(XmlNode node)
{
    // The result is used as an index into the levels of a list, so a level from a damaged file is
    // forced into range.
    return qBound(0, node["ilvl"].toInt(), listLevelCount - 1);
}

} // namespace

bool isOn(XmlNode property)
{
    return property && isTrue(property["val"]);
}

// Paragraphs name a num, which is an instance of an abstractNum. All definitions are read before
// the instances, because a link between them may lead to a later one.
WordLists listsOf(XmlNode numbering)
{
    QHash<int, ListLevels> definitions;
    QHash<QString, int> definitionOfStyle;
    QHash<int, QString> styleOfDefinition;
    for (const XmlNode definition : numbering.children("abstractNum")) {
        const int id = definition["abstractNumId"].toInt();
        for (const XmlNode level : definition.children("lvl"))
            definitions[id][levelIndex(level)] = listLevel(level);
        // styleLink marks the definition that supplies the levels of a list style, and
        // numStyleLink one that merely borrows them.
        if (const XmlNode style = definition.child("styleLink"))
            definitionOfStyle[style["val"].string()] = id;
        if (const XmlNode style = definition.child("numStyleLink"))
            styleOfDefinition[id] = style["val"].string();
    }

    WordLists lists;
    for (const XmlNode instance : numbering.children("num")) {
        const int named = instance.child("abstractNumId")["val"].toInt();
        // Say the instance names definition 5, which borrows from a style that definition 2
        // supplies: the id becomes 2. Without such a link it stays 5.
        const int id = definitionOfStyle.value(styleOfDefinition.value(named), named);
        // The levels are a copy, so the overrides below do not reach other instances of the same
        // definition.
        WordLists::List list{.definition = id, .levels = definitions.value(id)};
        for (const XmlNode change : instance.children("lvlOverride")) {
            if (const XmlNode level = change.child("lvl"))
                list.levels[levelIndex(change)] = listLevel(level);
            if (const XmlNode start = change.child("startOverride"))
                list.restarts[levelIndex(change)] = start["val"].toInt();
        }
        lists.add(instance["numId"].toInt(), list);
    }
    return lists;
}

Styles::Styles(const std::optional<QByteArray>& styles, const std::optional<QByteArray>& theme)
    : m_tree(styles)
{
    const XmlTree themeTree(theme);
    const XmlNode fonts = themeTree.root().child("themeElements").child("fontScheme");
    // The theme's fonts must be known before the defaults are applied, since those may refer to
    // them. The names are kept as strings because the theme's tree ends with the constructor.
    m_headingFamily = fonts.child("majorFont").child("latin")["typeface"].string();
    m_bodyFamily = fonts.child("minorFont").child("latin")["typeface"].string();

    const XmlNode defaults = m_tree.root().child("docDefaults");
    applyRun(defaults.child("rPrDefault").child("rPr"), m_defaults);
    applyParagraph(defaults.child("pPrDefault").child("pPr"), m_defaults);

    for (const XmlNode style : m_tree.root().children("style")) {
        // The key is a view into m_tree. If an id occurs twice, the later style replaces the
        // earlier.
        m_styles[style["styleId"].value()] = style;
        // The attribute is tested for presence first, as isTrue() would take a missing one for
        // true.
        if (style["type"].value() == "paragraph" && style["default"] && isTrue(style["default"]))
            m_defaultParagraphStyle = style["styleId"].value();
    }
}

WordFormat Styles::ofParagraph(XmlNode paragraphProperties)
{
    // The key of the cache must outlive the part that the paragraph is in.
    const auto named = m_styles.find(paragraphProperties.child("pStyle")["val"].value());
    // A paragraph that names no style, or an unknown one, gets the default style. If there is none
    // either, only the document's defaults apply.
    const std::string_view id = named == m_styles.end() ? m_defaultParagraphStyle : named->first;
    // The styles are resolved once for each id; later paragraphs find the finished format.
    const auto [cached, isNew] = m_paragraphStyles.try_emplace(id, m_defaults);
    if (isNew) {
        for (const XmlNode style : lineage(id)) {
            applyRun(style.child("rPr"), cached->second);
            applyParagraph(style.child("pPr"), cached->second);
        }
    }
    // Direct properties go into a copy, or they would leak through the cache into every later
    // paragraph of this style.
    WordFormat format = cached->second;
    applyParagraph(paragraphProperties, format);
    return format;
}

// Starts from the paragraph's format, which is passed by value and so stays as it was for the next
// run. The character style comes before the run's own properties, which win.
WordFormat Styles::ofRun(XmlNode runProperties, WordFormat paragraph) const
{
    for (const XmlNode style : lineage(runProperties.child("rStyle")["val"].value()))
        applyRun(style.child("rPr"), paragraph);
    applyRun(runProperties, paragraph);
    return paragraph;
}

QList<XmlNode> Styles::lineage(std::string_view id) const
{
    QList<XmlNode> styles;
    // An id that names no style ends the chain, and the styles found up to then still apply.
    while (!id.empty() && m_styles.contains(id) && styles.size() < longestLineage) {
        styles.prepend(m_styles.at(id));
        id = styles.first().child("basedOn")["val"].value();
    }
    return styles;
}

void Styles::applyRun(XmlNode properties, WordFormat& format) const
{
    // Properties that are absent keep the inherited value, whereas <w:b w:val="0"/> turns off a
    // bold that a style has set. Sizes are in half points, so 21 makes 10.5. A font of the theme
    // takes precedence over one given by name. The colour "auto" is no hexadecimal number and
    // gives an invalid QColor.
    TextStyle& text = format.text;
    for (const XmlNode property : properties) {
        const std::string_view name = property.name();
        if (name == "b")
            text.bold = isOn(property);
        else if (name == "i")
            text.italic = isOn(property);
        else if (name == "u")
            text.underline = property["val"] && property["val"].value() != "none";
        else if (name == "vanish")
            format.hidden = isOn(property);
        else if (name == "sz" && property["val"].toInt() > 0)
            text.pointSize = property["val"].toInt() / 2.0;
        else if (name == "color")
            text.color = QColor::fromString('#' + property["val"].string());
        else if (name == "rFonts" && property["asciiTheme"])
            text.family
                = property["asciiTheme"].value().starts_with("major") ? m_headingFamily : m_bodyFamily;
        else if (name == "rFonts" && property["ascii"])
            text.family = property["ascii"].string();
    }
}

} // namespace quorvel::Docx
