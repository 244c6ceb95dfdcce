/*
 * Turns HTML into rich text by keeping a stack of open elements, each with a look derived from the
 * one around it. start() pushes an element and closeFrom() pops it, and both report paragraph
 * boundaries, tables and cells to the builder. The root at index 0 is never popped, so current()
 * is valid throughout and 0 can stand for "not found". The name counts and the hidden depth mirror
 * the stack, so whatever removes an element must call forget() as well.
 */
#include "engine/formats/Html.h"

#include "engine/formats/HtmlCharset.h"
#include "engine/formats/HtmlElements.h"
#include "engine/formats/ListLabels.h"
#include "engine/formats/RichTextBuilder.h"
#include "platform/WorkProgress.h"

#include <algorithm>

namespace quorvel::Html {
namespace {

/// Deeper elements are treated as empty, and their content as their parent's, as browsers do.
constexpr size_t deepestNesting = 512;
/// A page of a million tags takes seconds.
constexpr int tokensPerTick = 20'000;

using Names = std::initializer_list<QByteArrayView>;

bool isOneOf(QByteArrayView name, Names names)
{
    return std::ranges::find(names, name) != names.end();
}

/// Keeps the open elements only, so that a page of any size and shape is read in one pass.
class Reader {
public:
    RichText read(const QByteArray& markup);

private:
    struct Element {
        QByteArray name;
        Display display = Display::block;
        Look look;
        qint64 nextItem = 1; ///< of a list
        NumberFormat numbering = NumberFormat::bullet;
        int columnSpan = 1;
    };

    void addText(QByteArrayView text);
    void start(const Token& tag);
    void startContent(const Token& tag);
    void labelItem(const Token& tag);
    void closeImplied(const QByteArray& name);
    void end(const QByteArray& name);
    size_t find(Names names, Names barriers) const;
    void closeFrom(size_t index);
    void forget(const Element& element);
    void markBoundary(Display display);
    Element& current() { return m_open.back(); }

    RichTextBuilder m_builder;
    CharacterReferences m_references;
    std::vector<Element> m_open{Element{}};
    /// How many elements of each name are open, so that looking for one that is not costs nothing however
    /// deeply the page nests.
    QHash<QByteArray, int> m_openNames;
    // The number of open elements that are not displayed. Text and structure reach the builder
    // only while it is 0.
    int m_hiddenDepth = 0;
};

RichText Reader::read(const QByteArray& markup)
{
    Tokenizer tokens(markup);
    WorkProgress::Pace pace(tokensPerTick);
    for (Token token; (token = tokens.next()).kind != Token::Kind::end; pace.step()) {
        // Whatever these tags say, all that follows is the page's body.
        if (isOneOf(token.name, {"html", "head", "body"}))
            continue;
        // A stray </br> breaks the line like <br>, as in browsers, and so goes to start() as well.
        if (token.kind == Token::Kind::text)
            addText(token.text);
        else if (token.kind == Token::Kind::startTag || token.name == "br")
            start(token);
        else
            end(token.name);
    }
    // Elements left open at the end of the page are closed as usual, so that the builder sees the
    // end of each table and row.
    closeFrom(1);
    return m_builder.finish();
}

void Reader::addText(QByteArrayView text)
{
    if (m_hiddenDepth > 0)
        return;
    const Look& look = current().look;
    QString resolved = m_references.resolve(text);
    if (!look.keepsSpaces)
        return m_builder.appendCollapsed(resolved, look.text);
    // The line break right after a tag such as <pre> is not part of the text. Joining \r\n first
    // makes it one character, which mid() skips if the paragraph is still empty.
    resolved.replace("\r\n", "\n");
    m_builder.append(QStringView(resolved).mid(!m_builder.paragraphHasText() && resolved.startsWith('\n')),
                     look.text);
}

void Reader::start(const Token& tag)
{
    // Has to come first, because the new element takes its look from whatever is innermost
    // afterwards.
    closeImplied(tag.name);
    Element element{.name = tag.name, .look = current().look};
    element.display = applyTag(tag, element.look);
    // In drawings and formulas these hold descriptions and alternative forms. Elsewhere they are
    // unknown tags whose content is shown.
    if (isOneOf(tag.name, {"desc", "metadata", "annotation", "annotation-xml"}) && find({"svg", "math"}, {}))
        element.display = Display::none;
    // Done before the push, so that the text up to here ends with the paragraph look of the
    // parent.
    markBoundary(element.display);

    m_hiddenDepth += element.display == Display::none;
    ++m_openNames[element.name];
    m_open.push_back(std::move(element));
    if (m_hiddenDepth == 0)
        startContent(tag);
    // Elements without content are pushed all the same and popped at once, so they pass through
    // the same steps as the others and leave the counts balanced.
    if (isVoid(tag.name) || tag.selfClosing || m_open.size() > deepestNesting)
        closeFrom(m_open.size() - 1);
}

void Reader::startContent(const Token& tag)
{
    Element& element = current();
    if (tag.name == "br") {
        m_builder.append(u"\n", element.look.text);
    } else if (tag.name == "table") {
        m_builder.beginTable();
    } else if (tag.name == "td" || tag.name == "th") {
        element.columnSpan = tag.attribute("colspan").toInt();
    } else if (tag.name == "ol") {
        const QByteArrayView type = tag.attribute("type");
        // Without a type the list is numbered 1, 2, 3. The element itself carries the numbering,
        // where labelItem() finds it.
        element.numbering = numberFormatStartingWith(type.isEmpty() ? "1" : QString::fromUtf8(type));
        element.nextItem = tag.attribute("start").isEmpty() ? 1 : tag.attribute("start").toInt();
    } else if (tag.name == "li") {
        labelItem(tag);
    } else if (tag.name == "input") {
        // Only fields that show their value as text count. The values of hidden fields, passwords
        // and checkboxes are left out.
        const QByteArray type = tag.attribute("type").toByteArray().toLower();
        if (type.isEmpty()
            || isOneOf(type,
                       {"text", "search", "email", "url", "tel", "number", "submit", "reset", "button"}))
            addText(tag.attribute("value"));
    }
}

void Reader::labelItem(const Token& tag)
{
    // An item outside any list gets the root, which has bullets by default.
    Element& list = m_open[find({"ol", "ul"}, {})];
    // A value also shifts the items after it: with value="5" this one is 5 and the next one 6.
    if (!tag.attribute("value").isEmpty())
        list.nextItem = tag.attribute("value").toInt();
    const bool isNumbered = list.numbering != NumberFormat::bullet;
    m_builder.setLabel(isNumbered ? formatNumber(list.nextItem++, list.numbering) + '.' : "•",
                       current().look.text);
    // Raised on the item and not on the list. What is inside inherits it, so the items of a nested
    // list come out one deeper.
    ++current().look.paragraph.listLevel;
}

/// Many end tags may be left out, and are then implied by a start tag.
void Reader::closeImplied(const QByteArray& name)
{
    // In <tr><td>a<tr>, the second tr finds the first and closes its cell along with it. The table
    // as barrier keeps the tags of a nested table from closing cells of the outer one.
    if (name == "td" || name == "th")
        closeFrom(find({"td", "th", "caption"}, {"table"}));
    else if (name == "tr" || name == "tbody" || name == "tfoot" || name == "thead")
        closeFrom(find({"tr", "caption"}, {"table"}));
    else if (name == "li")
        closeFrom(find({"li"}, {"table", "ul", "ol", "menu"}));
    else if (name == "dt" || name == "dd")
        closeFrom(find({"dt", "dd"}, {"table", "dl"}));
    else if (name == "option" || name == "optgroup")
        return closeFrom(find({"option"}, {"select", "datalist"}));
    else if (name == "rt" || name == "rp")
        closeFrom(find({"rt", "rp"}, {"ruby"}));
    else if (name == "a")
        end(name);

    // A block also ends an open p, but not one outside the table, button or object that it stands
    // in.
    if (isBlock(name) && name != "textarea")
        closeFrom(find({"p"}, {"table", "button", "object"}));
}

void Reader::end(const QByteArray& name)
{
    size_t index = 0;
    // The end tag of any heading closes whichever heading is open, so </h2> ends an <h1>. For
    // other names the table is a barrier: a stray </div> in a cell cannot close a div around the
    // table.
    if (isHeading(name))
        index = find({"h1", "h2", "h3", "h4", "h5", "h6"}, {"table"});
    else
        index = name == "template" ? find({name}, {}) : find({name}, {"table"});

    // A </p> without its start still breaks the paragraph, as in browsers. Other unmatched end
    // tags have no effect.
    if (index == 0) {
        if (name == "p")
            markBoundary(Display::block);
        return;
    }
    const auto closed = m_open.begin() + index;
    const auto isBlockElement = [](const Element& element) { return isBlock(element.name); };
    // Usually the element closes together with all that is open inside it. The exception is an
    // inline element with a block inside.
    if (closed->display != Display::text || std::none_of(closed, m_open.end(), isBlockElement))
        return closeFrom(index);

    // As in <b><p>…</b>: the blocks go on, without the look of the element that ended.
    for (auto inner = closed + 1; inner != m_open.end(); ++inner)
        inner->look.text = std::prev(closed)->look.text;
    // The name is read here, so this precedes the removal. No boundary is marked, as inline
    // elements make none.
    forget(*closed);
    m_open.erase(closed);
}

/// The innermost open element of one of these names, not looking beyond a barrier. 0, the root, if there is
/// none.
size_t Reader::find(Names names, Names barriers) const
{
    // fromRawData() wraps the name without copying it, which is enough for a lookup.
    if (std::ranges::none_of(names, [this](QByteArrayView name) {
            return m_openNames.contains(QByteArray::fromRawData(name.data(), name.size()));
        }))
        return 0;
    // Wanted names are compared before barriers, so </table> finds the table even though tables
    // stop the search. A template stops every search.
    for (size_t index = m_open.size() - 1; index > 0; --index) {
        const QByteArray& name = m_open[index].name;
        if (isOneOf(name, names))
            return index;
        if (name == "template" || isOneOf(name, barriers))
            break;
    }
    return 0;
}

/// The root stays open, and asking for it closes nothing.
void Reader::closeFrom(size_t index)
{
    // Works from the innermost element outwards, so a cell ends before its row and the row before
    // its table.
    for (; index > 0 && m_open.size() > index; m_open.pop_back()) {
        const Element& element = current();
        forget(element);
        // Marked while the element is still open: its own paragraph look applies, and a hidden
        // element makes no boundary.
        markBoundary(element.display);
        // The builder was not told of tables that began in hidden content, so it must not be told
        // of their end either.
        if (m_hiddenDepth > 0)
            m_hiddenDepth -= element.display == Display::none;
        else if (element.name == "table")
            m_builder.endTable();
        else if (element.name == "tr" || element.name == "caption")
            m_builder.endRow();
        else if (element.name == "td" || element.name == "th")
            m_builder.endCell(element.columnSpan);
        else if (element.name == "li")
            m_builder.setLabel({}, {});
    }
}

void Reader::forget(const Element& element)
{
    const auto open = m_openNames.find(element.name);
    // Names at zero are removed, because find() takes the mere presence of a name to mean that it
    // is open.
    if (--*open == 0)
        m_openNames.erase(open);
}

void Reader::markBoundary(Display display)
{
    if (m_hiddenDepth > 0)
        return;
    // Inline elements fit neither case and leave the text running on.
    if (display == Display::block)
        m_builder.breakParagraph(current().look.paragraph);
    else if (display == Display::box)
        m_builder.separateWords();
}

} // namespace

RichText read(const QByteArray& page, const QByteArray& charset)
{
    return Reader().read(asUtf8(page, charset));
}

} // namespace quorvel::Html
