#pragma once

#include "model/ModelTest.h"
#include "support/Widgets.h"
#include "support/WindowParts.h"
#include "theme/Theme.h"

#include <QtTest/QTest>

namespace quorvel::test {

/// The main window's content over a real model, shown and active.
class WindowTest : public ModelTest {
protected:
    WindowTest()
    {
        installTheme(*settings);
        openWindow();
    }

    void openWindow()
    {
        window = &parts.emplace(*model, *settings, dialogs).content;
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window, 60'000));
    }

    /// Keys go to whatever has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }

    bool shows(const QString& name) const { return shownNames(*window).contains(name); }
    void click(const QString& name) { test::click(*window, name); }
    QWidget& control(const QString& name) const { return test::control(*window, name); }

    std::optional<WindowParts> parts;
    ContentView* window = nullptr;
};

} // namespace quorvel::test
