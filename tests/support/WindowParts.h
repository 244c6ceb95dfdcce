/*
 * Assembles the content view and its real controllers around a FakeScreen. The callbacks handed to
 * the overlay and to the scroll capture return default values, so neither supplies any content.
 */
#pragma once

#include "capture/PageCapture.h"
#include "capture/scroll/ScrollCapture.h"
#include "overlay/ScreenOverlay.h"
#include "platform/Clock.h"
#include "support/FakeScreen.h"
#include "support/QuickTiming.h"
#include "ui/ContentView.h"

namespace quorvel::test {

/// The main window's content with the controllers it shows, over a desktop that holds no other window.
struct WindowParts {
    WindowParts(ScanModel& model, Settings& settings, Dialogs& dialogs)
        : overlay(model, screen, Clock::shared(), dialogs,
                  [](const QImage&) { return ScreenScanner::Reading(); })
        , pageCapture(model, screen, dialogs, quickTiming())
        , scrollCapture(model, screen, pageCapture,
                        [](const TrackedWindow&, std::stop_token) { return ScrollCapture::WindowContents(); })
        , content(model, overlay, pageCapture, scrollCapture, settings, dialogs)
    {
        content.resize(content.sizeHint());
    }

    // The order matters: members are built from the top down, each controller takes the screen
    // above it, and the content, which refers to them all, goes first at the end.
    FakeScreen screen;
    ScreenOverlay overlay;
    PageCapture pageCapture;
    ScrollCapture scrollCapture;
    ContentView content;
};

} // namespace quorvel::test
