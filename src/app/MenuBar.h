#pragma once

#include <QMenuBar>

namespace quorvel {

class ContentView;
class MainWindow;
class Quitting;
class ScanModel;
class ScreenOverlay;
class Settings;

/// Every command of the application, with its keys.
class MenuBar : public QMenuBar {
public:
    MenuBar(MainWindow& window, ContentView& content, ScanModel& model, ScreenOverlay& overlay,
            Settings& settings, Quitting& quitting);

private:
    void addFileMenu(MainWindow& window, ContentView& content, ScanModel& model, Quitting& quitting);
};

} // namespace quorvel
