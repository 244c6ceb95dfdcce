#include "app/AppDelegate.h"
#include "capture/PageCapture.h"
#include "capture/scroll/ScrollCapture.h"
#include "model/ScanModel.h"
#include "overlay/ScreenOverlay.h"
#include "platform/InstalledTree.h"
#include "platform/desktop/Activation.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/Termination.h"
#include "platform/settings/Settings.h"
#include "theme/Theme.h"
#include "ui/ContentView.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    using namespace quorvel;

    // Before Qt takes it for the first window.
    const QByteArray activationToken = Activation::tokenOfThisStart();
    // Every argument is a file, so Qt gets none to read as its own options.
    int programOnly = 1;
    const QApplication application(programOnly, argv);
    QApplication::setApplicationName("Quorvel");
    QApplication::setDesktopFileName(InstalledTree::applicationId());
    QApplication::setQuitOnLastWindowClosed(false);

    const QList<QUrl> urls = urlsFromArguments(QStringList(argv + 1, argv + argc));
    SingleInstance instance(SingleInstance::desktopChannel());
    if (instance.start(urls, activationToken) == SingleInstance::Role::later)
        return EXIT_SUCCESS;

    // The model first: its engine loads the script while the window is being built.
    ScanModel& model = ScanModel::shared();
    Settings& settings = Settings::shared();
    installTheme(settings);
    auto* content = new ContentView(model, ScreenOverlay::shared(), PageCapture::shared(),
                                    ScrollCapture::shared(), settings, Dialogs::shared());
    AppDelegate delegate(content, model, ScreenOverlay::shared(), Screen::shared(), settings,
                         Dialogs::shared(), instance);
    quitOnTerminationSignals([&delegate] { delegate.quit(Quitting::From::signal); });
    QObject::connect(&ScrollCapture::shared(), &ScrollCapture::activationRequested, &delegate,
                     &AppDelegate::showMainWindow);
    delegate.launch(urls);

    const int status = QApplication::exec();
    settings.flush();
    instance.release();
    // Destructors would wait for every read and scan under way, and nothing else is left to save.
    std::_Exit(status);
}
