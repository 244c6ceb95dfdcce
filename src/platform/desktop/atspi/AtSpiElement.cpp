/*
 * Presents an object on the accessibility bus as an AccessibleElement, turning each question into
 * calls on the bus. Native role, states and text are asked for at first use and then kept, so an
 * element does not follow later changes to them. An embedded element takes up one placeholder
 * character in its parent's text; children() decides whether to cut the text at those characters
 * with partsOfText() or to take the children that the object lists.
 */
#include "platform/desktop/atspi/AtSpiElement.h"

#include <QDBusArgument>

#include <algorithm>

namespace quorvel {

// The protocol's numbers.
enum class AtSpiElement::NativeRole : quint32 {
    checkBox = 7,
    comboBox = 11,
    icon = 26,
    image = 27,
    label = 29,
    listItem = 32,
    menu = 33,
    menuBar = 34,
    pageTab = 37,
    pageTabList = 38,
    passwordText = 40,
    popupMenu = 41,
    pushButton = 43,
    radioButton = 44,
    scrollBar = 48,
    tableCell = 56,
    terminal = 60,
    text = 61,
    toggleButton = 62,
    toolBar = 63,
    entry = 79,
    heading = 83,
    link = 88,
    treeItem = 91,
    documentWeb = 95,
    staticText = 116,
};

// Positions of bits, not masks: has() shifts by them. They have to stay below 32, since only the
// first word of the states is kept.
enum class AtSpiElement::State {
    active = 1,
    selected = 23,
    showing = 25,
    visible = 30,
    managesDescendants = 31
};

namespace {

constexpr auto accessibleInterface = "org.a11y.atspi.Accessible";
constexpr auto documentInterface = "org.a11y.atspi.Document";
constexpr auto textInterface = "org.a11y.atspi.Text";

/// Stands in a text where a link, a picture or a whole paragraph is embedded.
constexpr QChar embeddedElement = QChar::ObjectReplacementCharacter;

/// A spreadsheet claims all of its cells as children, and would hang if asked for them.
constexpr int mostChildren = 100'000;

// Reads one "(so)" and moves the argument past it, so that it serves a single reference and the
// items of an array alike. The argument has to be const: the other beginStructure() is for
// writing.
BusObject readReference(const QDBusArgument& argument)
{
    BusObject object;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> object.service >> path;
    argument.endStructure();
    object.path = path.path();
    return object;
}

/// Gives the reply's structure if it has the expected signature.
std::optional<const QDBusArgument> structured(const QVariant& reply, const char* signature)
{
    // A reply of any other type gives a default argument, whose signature matches none of those
    // asked for, so it ends as nullopt as well.
    const auto argument = reply.value<QDBusArgument>();
    return argument.currentSignature() == signature ? std::optional(argument) : std::nullopt;
}

std::optional<BusObject> referenceIn(const QVariant& reply)
{
    const auto argument = structured(reply, "(so)");
    return argument ? std::optional(readReference(*argument)) : std::nullopt;
}

} // namespace

AtSpiElement::AtSpiElement(std::shared_ptr<BusClient> bus, BusObject object)
    : m_bus(std::move(bus))
    , m_object(std::move(object))
{
}

AccessibleElement::Role AtSpiElement::role()
{
    switch (nativeRole()) {
    case NativeRole::text:
        return Role::textArea;
    case NativeRole::entry:
        return Role::textField;
    case NativeRole::heading:
        return Role::heading;
    case NativeRole::link:
        return Role::link;
    case NativeRole::menuBar:
        return Role::menuBar;
    case NativeRole::menu:
    case NativeRole::popupMenu:
        return Role::menu;
    case NativeRole::toolBar:
        return Role::toolbar;
    case NativeRole::scrollBar:
        return Role::scrollBar;
    case NativeRole::pageTabList:
        // Where the pages lie beneath the tabs, the list is no mere row of tabs but holds the
        // content too.
        return holdsPages() ? Role::other : Role::tabGroup;
    case NativeRole::documentWeb:
        return Role::webArea;
    case NativeRole::label:
    case NativeRole::staticText:
    case NativeRole::listItem:
    case NativeRole::tableCell:
    case NativeRole::treeItem:
        // Some toolkits give these a name and no text.
        return text().contains(embeddedElement) ? Role::other : Role::staticText;
    // Whatever else has plain text counts as text. With embedded elements in it value() is empty,
    // which leaves it a container whose parts children() gives.
    default:
        return value().isEmpty() ? Role::other : Role::staticText;
    }
}

QString AtSpiElement::roleName()
{
    return ask("GetRoleName").toString();
}

QString AtSpiElement::title()
{
    return m_bus->property(m_object, accessibleInterface, "Name").toString();
}

// Empty also when something is embedded, so text() == value() means that the text is whole without
// any children.
QString AtSpiElement::value()
{
    return text().contains(embeddedElement) ? QString() : text();
}

QString AtSpiElement::address()
{
    // Firefox's name for it, then Chromium's.
    for (const char* attribute : {"DocURL", "URI"}) {
        QString url = m_bus->call(m_object, documentInterface, "GetAttributeValue", {attribute}).toString();
        if (!url.isEmpty())
            return url;
    }
    return {};
}

// The text is cut up once it holds at least one ordinary character: with two placeholders among
// five characters 2 < 5 holds, while two placeholders alone, or no text, lead to the listed
// children. Plain text has no children, which also ends the descent at the runs that partsOfText()
// makes. A web area is the exception and gives its plain text as a single run.
QList<AccessibleElement::Pointer> AtSpiElement::children()
{
    if (nativeRole() == NativeRole::passwordText)
        return {};
    // The listed children of a text, where there are any, only repeat it.
    if (text().count(embeddedElement) < text().size())
        return text() == value() && role() != Role::webArea ? QList<Pointer>() : partsOfText();

    // A tab that is not selected still shows, but its page does not.
    if (nativeRole() == NativeRole::pageTab && !has(State::selected))
        return {};
    QList<Pointer> shown;
    for (const auto& child : listedChildren()) {
        if (!child->isHidden())
            shown.append(child);
    }
    return shown;
}

bool AtSpiElement::isActive()
{
    return has(State::active);
}

bool AtSpiElement::isResponding()
{
    // Asked of the connection that the object belongs to, not of this one element.
    return m_bus->isResponding(m_object.service);
}

// Hidden ones are included; children() leaves them out. The count is asked for only where the
// object says that it manages its descendants, which spares the others a call.
QList<std::shared_ptr<AtSpiElement>> AtSpiElement::listedChildren()
{
    if (has(State::managesDescendants)
        && m_bus->property(m_object, accessibleInterface, "ChildCount").toInt() > mostChildren)
        return {};

    QList<std::shared_ptr<AtSpiElement>> listed;
    if (const auto references = structured(ask("GetChildren"), "a(so)")) {
        references->beginArray();
        while (!references->atEnd())
            listed.append(std::make_shared<AtSpiElement>(m_bus, readReference(*references)));
        references->endArray();
    }
    return listed;
}

void AtSpiElement::requestTree()
{
    // The answer is dropped; the call is made for its effect on the application.
    ask("GetAttributes");
}

QVariant AtSpiElement::ask(const QString& method)
{
    return m_bus->call(m_object, accessibleInterface, method);
}

AtSpiElement::NativeRole AtSpiElement::nativeRole()
{
    // Without a usable answer this is 0, which matches no enumerator, so each switch takes its
    // default. That is kept like any other role.
    if (!m_nativeRole)
        m_nativeRole = NativeRole(ask("GetRole").toUInt());
    return *m_nativeRole;
}

bool AtSpiElement::has(State state)
{
    if (!m_states) {
        const auto words = structured(ask("GetState"), "au");
        // Without a usable answer no state is set, and isHidden() then holds for everything but
        // rows.
        m_states = words ? qdbus_cast<QList<quint32>>(*words).value(0) : 0;
    }
    // For `selected` the word is shifted right by 23, which brings its bit to the lowest place.
    return (*m_states >> static_cast<int>(state)) & 1;
}

const QString& AtSpiElement::text()
{
    if (m_text)
        return *m_text;

    // The label of a control is no content. A terminal tells only the lines in view, which would pass for
    // all.
    static constexpr NativeRole unread[]
        = {NativeRole::passwordText, NativeRole::terminal, NativeRole::pushButton, NativeRole::toggleButton,
           NativeRole::radioButton,  NativeRole::checkBox, NativeRole::comboBox,   NativeRole::pageTab};
    // Set before anything is asked, so that an element without readable text stays empty and is
    // not asked again.
    m_text.emplace();
    if (std::ranges::count(unread, nativeRole()) == 0
        && ask("GetInterfaces").toStringList().contains(textInterface))
        m_text = m_bus->call(m_object, textInterface, "GetText", {0, -1}).toString();
    return *m_text;
}

bool AtSpiElement::isHidden()
{
    switch (nativeRole()) {
    case NativeRole::listItem:
    case NativeRole::tableCell:
    case NativeRole::treeItem:
        // Qt calls a row invisible that is merely scrolled out of view.
        return false;
    // An element can be visible by its own setting and still not be on the screen; a document has
    // to be showing.
    case NativeRole::documentWeb:
        return !has(State::showing);
    default:
        return !has(State::visible);
    }
}

/// GTK puts each page beneath its tab. In a mere row of tabs there are only labels and buttons.
bool AtSpiElement::holdsPages()
{
    static constexpr NativeRole decorations[] = {NativeRole::label, NativeRole::staticText,
                                                 NativeRole::pushButton, NativeRole::icon, NativeRole::image};
    // Looks two levels down, at the parts of each tab, and stops at the first that is no
    // decoration. children() would not do here, as it gives nothing for a tab that is not
    // selected. An empty list holds no pages.
    return std::ranges::any_of(listedChildren(), [](const auto& tab) {
        return std::ranges::any_of(tab->listedChildren(), [](const auto& part) {
            return std::ranges::count(decorations, part->nativeRole()) == 0;
        });
    });
}

/// The runs of the text and the elements embedded between them, in order.
QList<AccessibleElement::Pointer> AtSpiElement::partsOfText()
{
    // Takes two calls: the text gives the link with this number, and the link gives the element it
    // stands for. If either fails there is none, and the text around it is still given.
    const auto embedded = [this](int index) -> std::optional<BusObject> {
        const auto link = referenceIn(m_bus->call(m_object, "org.a11y.atspi.Hypertext", "GetLink", {index}));
        return link ? referenceIn(m_bus->call(*link, "org.a11y.atspi.Hyperlink", "GetObject", {0})) : link;
    };

    QList<Pointer> parts;
    // Run i is followed by embedded element i, and the last run by none. A text of "a", two
    // placeholders and "b" splits into "a", "" and "b", which gives a, element 0, element 1, b.
    const QStringList runs = text().split(embeddedElement);
    for (int index = 0; index < runs.size(); ++index) {
        if (!runs[index].isEmpty()) {
            // A run stands for the same object on the bus as the whole text. Its role and text are
            // set here, or it would ask for them and come back as the whole.
            const auto run = std::make_shared<AtSpiElement>(m_bus, m_object);
            run->m_nativeRole = NativeRole::staticText;
            run->m_text = runs[index];
            parts.append(run);
        }
        if (const auto object = index + 1 < runs.size() ? embedded(index) : std::nullopt) {
            if (const auto element = std::make_shared<AtSpiElement>(m_bus, *object); !element->isHidden())
                parts.append(element);
        }
    }
    return parts;
}

} // namespace quorvel
