/*
 * Collects the styles, fonts and list styles of a document and works out the format of a paragraph
 * or span from them. Ordinary styles are kept as XML nodes and resolved through their parents at
 * each request, whereas list styles and paragraph defaults are evaluated when they are added. A
 * paragraph starts from the defaults and a span from the format around it; a style changes only
 * what it mentions.
 */
#include "engine/formats/OdtStyles.h"

#include "engine/formats/Css.h"

namespace quorvel::Odt {
namespace {

/// Styles that inherit from each other in a circle end here.
constexpr int longestLineage = 16;

ListLevels listLevels(XmlNode listStyle)
{
    ListLevels levels;
    for (const XmlNode style : listStyle) {
        const int number = style["level"].toInt();
        if (number < 1 || number > listLevelCount)
            continue;
        ListLevel& level = levels[number - 1];
        if (style.name() != "list-level-style-number") {
            level.pattern = style["bullet-char"] ? style["bullet-char"].string() : "•";
            continue;
        }
        QStringList numbers;
        // The pattern holds the zero-based index of each level shown, as a character. Level 3 with
        // two display levels runs from 1 to 2, which gives "\1.\2" between prefix and suffix. The
        // bound keeps the first index from falling below 0.
        for (int shown = number - qBound(1, style["display-levels"].toInt(), number); shown < number; ++shown)
            numbers << QChar(shown);
        level = {numberFormatStartingWith(style["num-format"].string()),
                 style["num-prefix"].string() + numbers.join('.') + style["num-suffix"].string(),
                 style["start-value"].toInt(1)};
    }
    return levels;
}

} // namespace

void Styles::add(XmlNode root)
{
    // Fonts go first, since a default style is applied at once below and may name one of them.
    for (const XmlNode font : root.child("font-face-decls").children("font-face"))
        m_fonts[font["name"].value()] = font;
    // Automatic styles come second and so replace common styles of the same family and name.
    for (const XmlNode group : {root.child("styles"), root.child("automatic-styles")}) {
        for (const XmlNode style : group) {
            if (style.name() == "style")
                m_styles[{style["family"].value(), style["name"].value()}] = style;
            else if (style.name() == "list-style")
                m_lists[style["name"].value()] = listLevels(style);
            else if (style.name() == "default-style" && style["family"].value() == "paragraph")
                apply(style, m_defaults);
        }
    }
}

Format Styles::ofParagraph(std::string_view styleName) const
{
    Format format = m_defaults;
    applyNamed({"paragraph", styleName}, format);
    return format;
}

Format Styles::ofSpan(std::string_view styleName, Format surrounding) const
{
    applyNamed({"text", styleName}, surrounding);
    return surrounding;
}

const ListLevels& Styles::ofList(std::string_view styleName) const
{
    static const ListLevels bullets = [] {
        ListLevels levels;
        levels.fill({.pattern = "•"});
        return levels;
    }();
    return m_lists.contains(styleName) ? m_lists.at(styleName) : bullets;
}

void Styles::applyNamed(Key key, Format& format) const
{
    QList<XmlNode> lineage;
    // Collects the style and its ancestors with the oldest in front, so that each child overrides
    // its parent. An unknown name ends the walk, and if it is the first, the format stays as it
    // was.
    while (m_styles.contains(key) && lineage.size() < longestLineage) {
        lineage.prepend(m_styles.at(key));
        key.second = lineage.first()["parent-style-name"].value();
    }
    for (const XmlNode style : std::as_const(lineage))
        apply(style, format);
}

void Styles::apply(XmlNode style, Format& format) const
{
    // These attributes bear the names of CSS properties, so the CSS code can read them. A missing
    // one leaves the inherited value alone.
    const auto applyCss = [&](XmlNode attribute) {
        if (attribute)
            Css::apply(QString::fromLatin1(QByteArrayView(attribute.name())), attribute.string(), format.text,
                       format.paragraph);
    };
    const XmlNode text = style.child("text-properties");
    for (const char* name : {"font-weight", "font-style", "font-size", "font-family", "color"})
        applyCss(text[name]);
    // Comes after "font-family", so the family of a declared font wins when a style has both.
    if (const auto font = m_fonts.find(text["font-name"].value()); font != m_fonts.end()) {
        applyCss(font->second["font-family"]);
        if (font->second["font-pitch"].value() == "fixed")
            format.text.pitch = TextStyle::Pitch::monospaced;
    }
    if (const XmlNode underline = text["text-underline-style"])
        format.text.underline = underline.value() != "none";
    // Any other value clears the flag, which lets a style show text that its surroundings hide.
    if (const XmlNode display = text["display"])
        format.hidden = display.value() == "none";

    const XmlNode paragraph = style.child("paragraph-properties");
    applyCss(paragraph["text-align"]);
    applyCss(paragraph["margin-bottom"]);
}

} // namespace quorvel::Odt
