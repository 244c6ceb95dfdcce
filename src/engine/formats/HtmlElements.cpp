/*
 * Works out from a start tag how its element sits in the flow of text and what style it hands
 * down. The steps run in order of rising weight: defaults by name, then attributes, then the
 * declarations of the style attribute, so a later step can override an earlier one. The Look that
 * comes in is expected to hold the parent's values, and whatever no step touches stays inherited.
 * Names are compared in lower case, as the tokenizer delivers them.
 */
#include "engine/formats/HtmlElements.h"

#include "engine/formats/Css.h"

#include <QSet>

namespace quorvel::Html {
namespace {

constexpr double paragraphSpacing = 8;

QSet<QByteArray> names(const QByteArray& list)
{
    const QList<QByteArray> words = list.split(' ');
    return {words.begin(), words.end()};
}

Display displayByName(const QByteArray& name)
{
    static const auto boxes = names("img input button select svg math object embed video audio canvas iframe "
                                    "meter progress label rt text mi mn mo mtext");
    static const auto unseen = names("template datalist rp");
    // A name found in none of the sets, such as an unknown element, counts as text within the
    // line.
    return isBlock(name)        ? Display::block
        : boxes.contains(name)  ? Display::box
        : unseen.contains(name) ? Display::none
                                : Display::text;
}

void applyName(const QByteArray& name, Look& look)
{
    static const auto bold = names("b strong th dt");
    static const auto italic = names("i em cite dfn var address");
    static const auto monospaced = names("code kbd samp tt pre xmp listing textarea");
    static const auto preformatted = names("pre xmp listing textarea");
    static const auto spaced = names("p pre blockquote dd figure");

    TextStyle& text = look.text;
    text.bold |= bold.contains(name) || isHeading(name);
    text.italic |= italic.contains(name);
    text.underline |= name == "u" || name == "ins";
    look.keepsSpaces |= preformatted.contains(name);
    if (monospaced.contains(name)) {
        text.family.clear();
        text.pitch = TextStyle::Pitch::monospaced;
    }
    if (isHeading(name)) {
        constexpr double pointSizes[] = {22, 17, 13, 11, 10, 9};
        // isHeading has made sure of a digit from 1 to 6, so h1 takes index 0 (22 points) and h6
        // index 5 (9 points).
        text.pointSize = pointSizes[name[1] - '1'];
    }
    // A block sets its spacing even when that is 0; otherwise a div in a blockquote would inherit
    // the 8.
    if (isBlock(name))
        look.paragraph.spaceAfter = spaced.contains(name) || isHeading(name) ? paragraphSpacing : 0;
    // A table goes back to the left, so that a center element around it does not centre the text
    // of its cells.
    if (name == "center" || name == "table")
        look.paragraph.alignment = name == "center" ? Qt::AlignHCenter : Qt::AlignLeft;
}

void applyAttributes(const Token& tag, Look& look)
{
    const auto applyAs = [&](QStringView property, QByteArrayView attribute) {
        if (const QByteArrayView value = tag.attribute(attribute); !value.isEmpty())
            Css::apply(property, QString::fromUtf8(value).toLower(), look.text, look.paragraph);
    };
    if (tag.name == "a" && !tag.attribute("href").isNull()) {
        constexpr QRgb linkBlue = 0x0645ad;
        look.text.underline = true;
        look.text.color = linkBlue;
    } else if (tag.name == "font") {
        applyAs(u"color", "color");
        applyAs(u"font-family", "face");
    } else if (isBlock(tag.name) && tag.name != "table") {
        // On a table, align places the table itself and not its text, hence the exception above.
        applyAs(u"text-align", "align");
    }
}

Display displayNamed(const QString& value, Display usual)
{
    if (value == "none")
        return Display::none;
    // "inline" keeps a span able to sit within a word, while a div with "inline" or a span with
    // "inline-block" becomes a box.
    if (value.startsWith("inline"))
        return value == "inline" && usual == Display::text ? usual : Display::box;
    return value == "contents" || value == "inherit" || value == "initial" ? usual : Display::block;
}

} // namespace

bool isVoid(const QByteArray& name)
{
    static const auto all
        = names("area base basefont br col embed frame hr img input link meta param source track wbr");
    return all.contains(name);
}

bool isBlock(const QByteArray& name)
{
    static const auto all = names(
        "address article aside blockquote caption center dd details dialog dir div dl dt fieldset figcaption "
        "figure footer form header hgroup hr legend li listing main marquee menu nav ol optgroup option p "
        "pre "
        "search section summary table tbody td textarea tfoot th thead tr ul xmp");
    return all.contains(name) || isHeading(name);
}

bool isHeading(const QByteArray& name)
{
    // The size is checked first because the two characters are read by index. "hr" fails on its
    // second character.
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

Display applyTag(const Token& tag, Look& look)
{
    applyName(tag.name, look);
    const Display usual = displayByName(tag.name);
    if (tag.attributes.isEmpty())
        return usual;
    applyAttributes(tag, look);

    const QByteArrayView hidden = tag.attribute("hidden");
    // A bare hidden attribute has an empty value that is not null, so it hides the element; null
    // means that the attribute is absent.
    Display display = hidden.isNull() || hidden == QByteArrayView("until-found") ? usual : Display::none;
    // The quote references must go before the split, since their own semicolons would cut a
    // declaration in two.
    const QString style
        = QString::fromUtf8(tag.attribute("style")).toLower().replace("&quot;", "'").remove("!important");
    // Later declarations win, and a display given here also overrides the hidden attribute.
    for (const QString& declaration : style.split(';', Qt::SkipEmptyParts)) {
        const QString property = declaration.section(':', 0, 0).trimmed();
        const QString value = declaration.section(':', 1).trimmed();
        if (property == "display")
            display = displayNamed(value, usual);
        else if (property == "white-space")
            look.keepsSpaces = value.startsWith("pre");
        else
            Css::apply(property, value, look.text, look.paragraph);
    }
    return display;
}

} // namespace quorvel::Html
