#include "model/ScanModel.h"
#include "overlay/ScreenOverlay.h"
#include "platform/desktop/Dialogs.h"
#include "platform/settings/Settings.h"
#include "theme/Theme.h"
#include "ui/ContentView.h"

#include <QApplication>

int main(int argc, char** argv)
{
    using namespace quorvel;

    const QApplication application(argc, argv);
    QApplication::setApplicationName("Quorvel");
    installTheme(Settings::shared());

    ContentView window(ScanModel::shared(), ScreenOverlay::shared(), Settings::shared(), Dialogs::shared());
    window.resize(window.sizeHint());
    window.show();
    ScanModel::shared().restoreDocuments();
    return QApplication::exec();
}
