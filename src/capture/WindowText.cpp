#include "capture/WindowText.h"

#include "capture/WebAddress.h"

#include <algorithm>
#include <functional>

namespace quorvel::WindowText {
namespace {

using Role = AccessibleElement::Role;

constexpr int addressSearchLimit = 4000;

enum class Next { descend, skipChildren };

/// Depth first, with a stack of its own: another application decides how deep its tree is.
/// Says whether it got to the end before the limit.
bool walk(const AccessibleElement::Pointer& root, int limit,
          const std::function<Next(AccessibleElement&)>& visit)
{
    QList<AccessibleElement::Pointer> stack{root};
    for (int visited = 0; visited < limit && !stack.isEmpty(); ++visited) {
        const AccessibleElement::Pointer element = stack.takeLast();
        if (visit(*element) == Next::descend) {
            const QList<AccessibleElement::Pointer> children = element->children();
            std::ranges::reverse_copy(children, std::back_inserter(stack));
        }
    }
    return stack.isEmpty();
}

Next collectText(AccessibleElement& element, QStringList& texts)
{
    switch (const Role role = element.role()) {
    case Role::textArea:
    case Role::textField:
    case Role::staticText:
    case Role::heading:
    case Role::link: {
        QString value = element.value();
        if (value.isEmpty() && role == Role::staticText)
            value = element.title();
        if (value.isEmpty())
            return Next::descend;
        texts.append(value);
        return role == Role::textArea || role == Role::textField ? Next::skipChildren : Next::descend;
    }
    case Role::menuBar:
    case Role::menu:
    case Role::toolbar:
    case Role::scrollBar:
    case Role::tabGroup:
        return Next::skipChildren;
    case Role::webArea:
    case Role::other:
        break;
    }
    return Next::descend;
}

} // namespace

AccessibleElement::Pointer frontWindow(qint64 processId, const QString& title)
{
    const QList<AccessibleElement::Pointer> windows = accessibleWindows(processId);
    auto front = std::ranges::find_if(windows, &AccessibleElement::isActive);
    // None is active while Quorvel is in front, and Chromium's never are. Its names go on past the title.
    if (front == windows.end())
        front = std::ranges::find_if(windows,
                                     [&](const auto& window) { return window->title().startsWith(title); });
    return front == windows.end() ? windows.value(0) : *front;
}

QString text(const AccessibleElement::Pointer& window, int limit, std::stop_token stop)
{
    QStringList texts;
    const bool isWhole = walk(window, limit, [&](AccessibleElement& element) {
        return stop.stop_requested() ? Next::skipChildren : collectText(element, texts);
    });
    // Part of a text would be counted as if it were all of it.
    if (!isWhole || stop.stop_requested() || !window->isResponding())
        return {};
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts.join('\n');
}

std::optional<QUrl> pageURL(const AccessibleElement::Pointer& window)
{
    std::optional<QUrl> found;
    walk(window, addressSearchLimit, [&](AccessibleElement& element) {
        const auto url = element.role() == Role::webArea ? webURL(element.address()) : std::nullopt;
        if (!url)
            return Next::descend;
        found = url;
        return Next::skipChildren;
    });
    return found;
}

} // namespace quorvel::WindowText
