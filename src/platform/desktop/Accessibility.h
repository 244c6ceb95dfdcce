#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace quorvel {

/// A part of another application's interface, as it is told to assistive technology.
///
/// Every call asks that application and waits for it, within a time limit: keep them off the main thread.
/// What an application does not tell comes back empty. One thread at a time may use an element.
class AccessibleElement {
public:
    using Pointer = std::shared_ptr<AccessibleElement>;

    enum class Role {
        other,
        textArea,
        textField,
        staticText,
        heading,
        link,
        menuBar,
        menu,
        toolbar,
        scrollBar,
        tabGroup, ///< a mere row of tabs, without the pages behind them
        webArea,
    };

    virtual ~AccessibleElement() = default;

    virtual Role role() = 0;
    /// The application's own word for the role, such as "push button".
    virtual QString roleName() = 0;
    /// The accessible name: a window's title, a button's label.
    virtual QString title() = 0;
    /// The text that it holds; never that of a password field. Text with elements embedded in it is told as
    /// children instead.
    virtual QString value() = 0;
    /// The address that a web area shows.
    virtual QString address() = 0;
    /// Without what is hidden, such as the pages of the other tabs.
    virtual QList<Pointer> children() = 0;
    /// Whether it is the window that has the keyboard.
    virtual bool isActive() = 0;
    /// False from the moment its application lets a time limit pass or quits. It is not asked again.
    virtual bool isResponding() = 0;
};

/// The windows of a process; none where there is no accessibility bus.
///
/// Switches the desktop's accessibility on if it is off, and then gives the application a moment to join.
QList<AccessibleElement::Pointer> accessibleWindows(qint64 processId);

} // namespace quorvel
