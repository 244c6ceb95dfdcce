#include "app/MenuBar.h"

#include "app/EditMenu.h"
#include "app/HelpCommands.h"
#include "app/MainWindow.h"
#include "app/OverlayCommand.h"
#include "app/Quitting.h"
#include "model/ScanModel.h"
#include "platform/Wording.h"
#include "theme/Appearance.h"
#include "ui/ContentView.h"
#include "ui/detail/CopyOptions.h"
#include "ui/sidebar/WordListCommands.h"

namespace quorvel {

MenuBar::MenuBar(MainWindow& window, ContentView& content, ScanModel& model, ScreenOverlay& overlay,
                 Settings& settings, Quitting& quitting)
    : QMenuBar(&window)
{
    addFileMenu(window, content, model, quitting);
    addMenu(new EditMenu(this));
    addMenu("&View")->addMenu("Appearance")->addActions((new AppearancePicker(settings, this))->actions());
    addMenu(new WordListCommands("&Lists", model, WordListCommands::Keys::assigned, this));
    addMenu("&Screen")->addAction(new OverlayCommand(overlay, this));
    addMenu("&Window")->addAction("Quorvel", Qt::CTRL | Qt::Key_0, &window,
                                  [&window] { window.bringForward(); });
    addHelpCommands(*addMenu("&Help"));
}

void MenuBar::addFileMenu(MainWindow& window, ContentView& content, ScanModel& model, Quitting& quitting)
{
    QMenu* menu = addMenu("&File");
    menu->addAction("Add Files…", Shortcuts::addFiles, &content, &ContentView::addFiles);
    menu->addSeparator();
    menu->addAction("Export CSV…", Shortcuts::exportCSV, &model, &ScanModel::exportCSV);
    menu->addAction("Export Highlighted PDF…", Shortcuts::exportHighlighted, &model,
                    &ScanModel::exportHighlighted);
    menu->addSeparator();
    // With Alt in place of Shift, the keys would log the user out.
    menu->addAction("Remove All Documents…", Qt::CTRL | Qt::SHIFT | Qt::Key_Delete, &model,
                    &ScanModel::confirmClear);
    menu->addSeparator();
    menu->addAction("Print Highlighted Copy…", Shortcuts::printHighlighted, &model,
                    &ScanModel::printHighlighted);
    CopyOptions::addHighlightStyles(*menu->addMenu("Highlight Style"), model);
    CopyOptions::addNumberings(*menu->addMenu("Numbers in Copies"), model);
    menu->addSeparator();
    menu->addAction("Close", Qt::CTRL | Qt::Key_W, &window, &QWidget::close);
    menu->addAction("Quit Quorvel", Qt::CTRL | Qt::Key_Q, &quitting,
                    [&quitting] { quitting.request(Quitting::From::command); });
}

} // namespace quorvel
