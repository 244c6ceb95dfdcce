/*
 * Builds small trees of fake accessibility elements and checks what WindowText reads from them:
 * the text of a window, in order and within a limit of elements, and the address of the page it
 * shows. The trees are put together from the leaves up with element and label, and a test can
 * still change an element afterwards.
 */
#include "capture/WindowText.h"

#include "support/Testing.h"

namespace quorvel {
namespace {

using Role = AccessibleElement::Role;
using Pointer = AccessibleElement::Pointer;

// Gives the same string as value and address, so plain text can carry an address too, which
// pageURL must not take.
struct FakeElement : AccessibleElement {
    Role role() override { return givenRole; }
    QString roleName() override { return {}; }
    QString title() override { return givenTitle; }
    QString value() override { return givenValue; }
    QString address() override { return givenValue; }
    QList<Pointer> children() override { return givenChildren; }
    bool isActive() override { return false; }
    bool isResponding() override { return responding; }

    Role givenRole = Role::other;
    QString givenValue;
    QString givenTitle;
    QList<Pointer> givenChildren;
    bool responding = true;
};

std::shared_ptr<FakeElement> element(Role role, const QString& value, const QList<Pointer>& children = {},
                                     const QString& title = {})
{
    const auto made = std::make_shared<FakeElement>();
    made->givenRole = role;
    made->givenValue = value;
    made->givenChildren = children;
    made->givenTitle = title;
    return made;
}

Pointer label(const QString& text)
{
    return element(Role::staticText, text);
}

TEST(WindowText, ReadsContentInOrderAndLeavesOutChrome)
{
    // What is marked unread must not appear: the window's own value, the title of a heading that
    // has a child, and the child of a field that has a value. The second "two" stays, as it comes
    // from another element.
    const auto window = element(Role::other, "unread",
                                {
                                    element(Role::menuBar, {}, {label("File")}),
                                    element(Role::toolbar, {}, {label("Bold")}),
                                    element(Role::tabGroup, {}, {label("Tab")}),
                                    element(Role::heading, {}, {label("one")}, "unread"),
                                    element(Role::link, "two", {label("two")}),
                                    element(Role::textField, "three", {label("unread")}),
                                    element(Role::textArea, {}, {label("two")}),
                                    element(Role::staticText, {}, {}, "four"),
                                });

    EXPECT_EQ(WindowText::text(window, 100), "one\ntwo\nthree\ntwo\nfour");
    // Twelve elements count: the window, the three bars without their children, the heading, link
    // and text area with a label each, the text field without its child, and the last text.
    EXPECT_EQ(WindowText::text(window, 12), "one\ntwo\nthree\ntwo\nfour") << "as many elements as it has";
    EXPECT_EQ(WindowText::text(window, 11), "") << "a part would pass for the whole";
    EXPECT_EQ(WindowText::text(window, 0), "");

    // A window that does not respond gives no text, though its children still hold theirs.
    window->responding = false;
    EXPECT_EQ(WindowText::text(window, 100), "");
}

TEST(WindowText, TakesTheAddressOfTheLastWebAreaThatIsNoFrameOfAnother)
{
    const auto framing
        = element(Role::webArea, "https://last.example", {element(Role::webArea, "https://ad.example")});
    // about:blank is no web address, so the search goes on inside that area and finds
    // last.example, which comes after first.example. The area within last.example is its frame and
    // is passed over.
    const auto window
        = element(Role::other, {},
                  {element(Role::webArea, "https://first.example"),
                   element(Role::webArea, "about:blank", {framing}), label("https://text.example")});

    EXPECT_EQ(WindowText::pageURL(window), QUrl("https://last.example"));
    EXPECT_FALSE(WindowText::pageURL(element(Role::webArea, "file:///etc/passwd")));
}

} // namespace
} // namespace quorvel
